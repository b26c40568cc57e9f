// A model-based randomized test: random adds, updates, deletes and selects on
// a relation with three indexes (one unique, one with a two-field key),
// checked against std::multimap models after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/check.h"
#include "engine/format.h"
#include "relation_fixture.h"
#include "tests/support/open_relation_of.h"

namespace {

// The record: serial; group (index 0, duplicates); name then rank (index 1,
// duplicates, two key fields); code (index 2, unique); a payload.
struct Row {
    // Filled in by rel_add: after a successful add run_model reads the serial back from the buffer
    // and keys the model by it.
    std::int32_t serial;
    std::int32_t group;
    // random_row makes names of one to three letters; the rest of the four bytes stays zero from
    // the Row{} initialiser.
    char name[4];
    std::int16_t rank;
    // Keeps code at offset 16 in both layouts: the engine aligns typed fields to even offsets
    // only, so without this field it would place code at 14 while C++ places it at 16.
    std::int16_t pad;
    std::int32_t code;
    std::int32_t payload;
};
// run_model also checks that the engine's record_length equals this size, so a row can be copied
// to and from the buffer as a whole.
static_assert(sizeof(Row) == 24);

// Each record slot in the file holds one 13-byte link block per index ahead of the record data;
// tree_sequence depends on this count.
constexpr int INDEX_COUNT = 3;

// Orders two rows as index `index` does (names compare as signed bytes).
int order(const Row& a, const Row& b, int index) {
    // Generic, so one lambda serves the int32 group and code and the int16 rank.
    auto sign = [](auto x, auto y) { return x < y ? -1 : (x > y ? 1 : 0); };
    switch (index) {
        case 0:
            return sign(a.group, b.group);
        case 1: {
            // Bytes after a name's NUL are zero, so comparing four bytes is the same as comparing
            // the names.
            int by_name = std::strncmp(a.name, b.name, 4);  // names use letters only
            if (by_name != 0) return by_name < 0 ? -1 : 1;
            return sign(a.rank, b.rank);
        }
        default:
            return sign(a.code, b.code);
    }
}

// The expected contents of the relation, keyed by serial, plus the current record, the random
// source and the file path used to read raw links; every member is public so run_model can update
// it directly.
class Model {
  public:
    Model(std::uint32_t seed, const std::string& path) : random_(seed), path_(path) {}

    // The ranges are small on purpose so keys repeat: 13 groups, names over three letters, five
    // ranks, and codes from 0 to 400, which makes clashes on the unique code index happen now and
    // then.
    Row random_row() {
        Row row{};
        row.group = pick(0, 12);
        for (int i = 0; i < 3; ++i) row.name[i] = static_cast<char>('a' + pick(0, 2));
        // A terminator at position 1, 2 or 3 gives a name length of 1, 2 or 3.
        row.name[pick(1, 3)] = '\0';
        row.rank = static_cast<std::int16_t>(pick(-2, 2));
        row.code = pick(0, 400);
        row.payload = pick(0, 1 << 30);
        return row;
    }

    // Both bounds are inclusive.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // A linear scan over the model. except_serial lets an update ignore the record's own code; add
    // passes -1 so that every row counts.
    bool code_taken(std::int32_t code, std::int32_t except_serial) const {
        for (const auto& [serial, row] : rows_) {
            if (row.code == code && serial != except_serial) return true;
        }
        return false;
    }

    // The in-order sequence of `index` read from the file's links, as serials.
    std::vector<std::int32_t> tree_sequence(OpenRelation& relation, int index) {
        // The file is read again on each call, so the sequence reflects what the engine wrote
        // last.
        std::vector<unsigned char> bytes = file_bytes(path_);
        std::uint32_t count = get_u32(&bytes[HDR_NUM_RECORDS]);
        // With three indexes and a 24-byte row, a slot is 3 × 13 + 24 = 63 bytes.
        std::uint32_t slot = INDEX_COUNT * 13 + sizeof(Row);
        auto block = [&](std::uint32_t record) {
            // Records are numbered from 1; in each index block the first four bytes are the left
            // link and the next four the right link.
            return &bytes[relation.data_start + (record - 1) * slot + 13 * index];
        };
        std::vector<std::int32_t> serials;
        std::vector<std::uint32_t> path;
        // The header holds one four-byte root per index; 0 means the tree is empty.
        std::uint32_t node = get_u32(&bytes[HDR_ROOTS + 4 * index]);
        // An iterative in-order walk. Both loops are bounded by the record count, so links that
        // form a cycle end the walk with a sequence that is too long, which fails the size check
        // later, instead of looping for ever.
        while ((node != 0 || !path.empty()) && serials.size() <= count) {
            while (node != 0 && path.size() <= count) {
                path.push_back(node);
                node = get_u32(block(node));
            }
            node = path.back();
            path.pop_back();
            Row row;
            // The record data follows all INDEX_COUNT link blocks in the slot.
            std::memcpy(&row, &bytes[relation.data_start + (node - 1) * slot + 13 * INDEX_COUNT],
                        sizeof row);
            serials.push_back(row.serial);
            node = get_u32(block(node) + 4);
        }
        return serials;
    }

    // The serials of the model in the order of `index`, grouped by equal keys.
    std::multimap<std::vector<int>, std::int32_t> keys_of(int index) const {
        std::multimap<std::vector<int>, std::int32_t> keys;
        for (const auto& [serial, row] : rows_) keys.emplace(key(row, index), serial);
        return keys;
    }

    // Keys are int vectors, so their lexicographic ordering follows order() for the same index.
    static std::vector<int> key(const Row& row, int index) {
        switch (index) {
            case 0:
                return {row.group};
            case 1: {
                std::vector<int> key(row.name, row.name + strnlen(row.name, 4));
                key.push_back(-1000);  // a name sorts before any longer name it begins
                key.push_back(row.rank);
                return key;
            }
            default:
                return {row.code};
        }
    }

    std::map<std::int32_t, Row> rows_;
    std::int32_t current_ = 0;  // serial of the current record, 0 = none
    std::mt19937 random_;
    std::string path_;
};

// Field numbers in the index specs are positions in the field list: 1 is group, 2 and 3 are name
// and rank, 5 is code. by_code has a dups flag of 0, which makes it unique.
void run_model(std::uint32_t seed, int steps) {
    std::string path = scratch_path("model_" + std::to_string(seed));
    put_file_bytes(
        path,
        relation_image({{FT_SERIAL, 0, "serial"},
                        {FT_LONG, 0, "group"},
                        {FT_CHAR, 4, "name"},
                        {FT_SHORT, 0, "rank"},
                        {FT_SHORT, 0, "pad"},
                        {FT_LONG, 0, "code"},
                        {FT_LONG, 0, "payload"}},
                       {{1, "by_group", {1}}, {1, "by_name_rank", {2, 3}}, {0, "by_code", {5}}}));
    Relation* relation = rel_open(path.c_str());
    ASSERT_NE(relation, nullptr) << rel_message;
    ASSERT_EQ(state_of(relation).record_length, sizeof(Row));
    Model model(seed, path);

    // action splits the steps: 0–29 add, 30–49 update, 50–69 delete, everything else select. An
    // update or delete drawn with no current record falls through to a select.
    for (int step = 0; step < steps; ++step) {
        std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        int action = model.pick(0, 99);
        Row buffer{};
        if (action < 30) {  // add
            Row row = model.random_row();
            buffer = row;
            int result = rel_add(relation, &buffer);
            // Checked against the model before it changes; the engine must refuse any code that is
            // already in use.
            if (model.code_taken(row.code, -1)) {
                ASSERT_EQ(result, -1) << where;
                ASSERT_EQ(rel_status, RS_DUPLICATE) << where;
            } else {
                ASSERT_EQ(result, 0) << where << ": " << rel_message;
                // The model stores the buffer rather than row, because only the buffer carries the
                // serial assigned by the engine.
                model.rows_[buffer.serial] = buffer;
                model.current_ = buffer.serial;
            }
        } else if (action < 50 && model.current_ != 0) {  // update the current record
            Row row = model.rows_[model.current_];
            // kind 0 changes the payload only; kind 1 also draws a new group, name and rank; kind
            // 2 also draws a new code, which can clash.
            int kind = model.pick(0, 2);
            if (kind == 0) row.payload = model.pick(0, 1000);  // keys unchanged
            if (kind >= 1) {
                Row other = model.random_row();
                row.group = other.group;
                std::memcpy(row.name, other.name, 4);
                row.rank = other.rank;
                if (kind == 2) row.code = other.code;
            }
            buffer = row;
            int result = rel_update(relation, &buffer);
            if (model.code_taken(row.code, row.serial)) {
                ASSERT_EQ(result, -1) << where;
                ASSERT_EQ(rel_status, RS_DUPLICATE) << where;
            } else {
                ASSERT_EQ(result, 0) << where << ": " << rel_message;
                // An update leaves the current record unchanged, so current_ is not touched.
                model.rows_[row.serial] = row;
            }
        } else if (action < 70 && model.current_ != 0) {  // delete the current record
            // -1 and INDEX_COUNT are out of range. The delete must still succeed, and afterwards
            // there is no current record.
            int index = model.pick(-1, INDEX_COUNT);
            std::vector<std::int32_t> before;
            if (index >= 0 && index < INDEX_COUNT)
                before = model.tree_sequence(state_of(relation), index);
            ASSERT_EQ(rel_delete(relation, index), 0) << where << ": " << rel_message;
            model.rows_.erase(model.current_);
            std::int32_t next = 0;
            if (state_of(relation).current_record != 0) {
                ASSERT_EQ(rel_select(relation, -1, &buffer, SEL_CURRENT, nullptr), RS_OK) << where;
                next = buffer.serial;
            }
            if (before.empty()) {
                ASSERT_EQ(next, 0) << where;
            } else {
                // The new current record must be the in-order neighbour of the deleted record in
                // the chosen index; at either end of the sequence the missing neighbour counts as
                // 0.
                auto at = std::find(before.begin(), before.end(), model.current_) - before.begin();
                std::int32_t previous = at > 0 ? before[at - 1] : 0;
                std::int32_t following = at + 1 < std::ssize(before) ? before[at + 1] : 0;
                ASSERT_TRUE(next == previous || next == following)
                    << where << ": the record made current is no neighbour of the deleted one";
                // No record becomes current exactly when the relation is now empty.
                ASSERT_EQ(next == 0, model.rows_.empty()) << where;
            }
            model.current_ = next;
        } else {  // select with any command on any index
            // Command 10 is beyond the valid commands, and index -1 or INDEX_COUNT is out of
            // range, so each kind of refusal gets tried.
            int index = model.pick(-1, INDEX_COUNT);
            int command = model.pick(0, 10);
            Row key = model.random_row();
            buffer = key;
            int status =
                rel_select(relation, index, &buffer, command, model.pick(0, 1) ? &key : nullptr);
            // SEL_CURRENT ignores the index. A bad index is reported before a bad command, so
            // command 10 with index 3 expects RS_BAD_INDEX.
            if (command != SEL_CURRENT && (index < 0 || index >= INDEX_COUNT)) {
                ASSERT_EQ(status, RS_BAD_INDEX) << where;
                continue;
            }
            if (command == 10) {
                ASSERT_EQ(status, RS_BAD_COMMAND) << where;
                continue;
            }
            std::int32_t expected = 0;
            if (command == SEL_CURRENT) {
                expected = model.current_;
            } else {
                std::vector<std::int32_t> sequence = model.tree_sequence(state_of(relation), index);
                auto position = std::find(sequence.begin(), sequence.end(), model.current_);
                auto compare = [&](std::int32_t serial) {
                    return order(key, model.rows_[serial], index);
                };
                std::int32_t found = 0;
                // With no current record, SEL_NEXT acts as SEL_FIRST and SEL_PREVIOUS as SEL_LAST.
                switch (model.current_ == 0 && command == SEL_NEXT       ? SEL_FIRST
                        : model.current_ == 0 && command == SEL_PREVIOUS ? SEL_LAST
                                                                         : command) {
                    case SEL_FIRST:
                        found = sequence.empty() ? 0 : sequence.front();
                        break;
                    case SEL_LAST:
                        found = sequence.empty() ? 0 : sequence.back();
                        break;
                    case SEL_NEXT:
                        found = position + 1 < sequence.end() ? *(position + 1) : 0;
                        break;
                    case SEL_PREVIOUS:
                        found = position > sequence.begin() ? *(position - 1) : 0;
                        break;
                    case SEL_GREATER_EQUAL:
                    case SEL_GREATER:
                    case SEL_EQUAL:
                        // c is order(key, row), so c <= 0 means row >= key. For rows with groups
                        // 3, 5, 5, 8 and a key of group 5, GREATER_EQUAL and EQUAL find the first
                        // 5 and GREATER finds 8.
                        for (std::int32_t serial : sequence) {
                            int c = compare(serial);
                            if ((command == SEL_GREATER_EQUAL && c <= 0) ||
                                (command == SEL_GREATER && c < 0) ||
                                (command == SEL_EQUAL && c == 0)) {
                                found = serial;
                                break;
                            }
                        }
                        break;
                    default:  // SEL_LESS_EQUAL, SEL_LESS: the last that qualifies
                        // The scan keeps the last match. With the same groups 3, 5, 5, 8 and a key
                        // of group 5, LESS_EQUAL finds the second 5 and LESS finds 3.
                        for (std::int32_t serial : sequence) {
                            int c = compare(serial);
                            if ((command == SEL_LESS_EQUAL && c >= 0) ||
                                (command == SEL_LESS && c > 0)) {
                                found = serial;
                            }
                        }
                }
                expected = found;
            }
            if (expected != 0) {
                ASSERT_EQ(status, RS_OK) << where << " command " << command;
                ASSERT_EQ(buffer.serial, expected) << where << " command " << command;
                // The whole record has to match, payload and pad included, not only the serial.
                ASSERT_EQ(std::memcmp(&buffer, &model.rows_[expected], sizeof buffer), 0) << where;
                model.current_ = expected;
            } else {
                // A failed select leaves the current record unchanged, and the buffer then holds
                // that record's serial.
                ASSERT_EQ(status, RS_NOT_FOUND) << where << " command " << command;
                if (model.current_ != 0) {
                    ASSERT_EQ(buffer.serial, model.current_) << where;
                }
            }
        }

        // After every step: the file is sound and each index holds the model's records in order.
        CheckResult check = check_relation(relation);
        ASSERT_TRUE(check.consistent) << where << ": " << check.violation;
        // rel_count must agree with the model after every step, including refused steps.
        ASSERT_EQ(rel_count(relation), static_cast<std::int32_t>(model.rows_.size())) << where;
        for (int index = 0; index < INDEX_COUNT; ++index) {
            std::vector<std::int32_t> sequence = model.tree_sequence(state_of(relation), index);
            auto keys = model.keys_of(index);
            // Each index must hold every model record, and its keys must come in sorted order;
            // records with equal keys may come in any order.
            ASSERT_EQ(sequence.size(), keys.size()) << where;
            auto expected = keys.begin();
            for (std::int32_t serial : sequence) {
                ASSERT_TRUE(model.rows_.count(serial)) << where << ": unknown serial " << serial;
                ASSERT_EQ(Model::key(model.rows_[serial], index), expected->first)
                    << where << " index " << index;
                ++expected;
            }
        }
    }
    rel_close(relation);
}

TEST(Model, RandomOperationsAgreeWithTheModel) {
    // Each seed gets its own scratch file, and run_model rebuilds that file, so every run starts
    // from an empty relation.
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) run_model(seed, 2000);
}

}  // namespace
