// Damaged files: every damage gives its status (or is harmlessly not noticed
// by an operation that does not look there), never a crash or a hang, never
// a write outside the record area, and the temporary lock is always released.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/format.h"
#include "keyed_relation.h"
#include "tests/support/open_relation_of.h"

namespace {

enum class Operation { select_first, select_last, walk_forward, add, update, remove };

const char* operation_name(Operation operation) {
    const char* names[] = {"select first", "select last", "walk forward",
                           "add",          "update",      "delete"};
    return names[static_cast<int>(operation)];
}

// Runs one operation; returns its status.
int run(Relation* relation, Operation operation) {
    KeyedRecord record{};
    switch (operation) {
        case Operation::select_first:
            return rel_select(relation, 0, &record, SEL_FIRST, nullptr);
        case Operation::select_last:
            return rel_select(relation, 0, &record, SEL_LAST, nullptr);
        case Operation::walk_forward: {
            int status = rel_select(relation, 0, &record, SEL_FIRST, nullptr);
            for (int step = 0; status == RS_OK && step < 20; ++step) {
                status = rel_select(relation, 0, &record, SEL_NEXT, nullptr);
            }
            return status == RS_NOT_FOUND ? RS_OK : status;
        }
        case Operation::add:
            record.key = 0;  // descends along the left edge
            return rel_add(relation, &record) == 0 ? RS_OK : rel_status;
        case Operation::update:
            make_current(state_of(relation), 1);
            rel_select(relation, -1, &record, SEL_CURRENT, nullptr);
            record.key = 100;
            return rel_update(relation, &record) == 0 ? RS_OK : rel_status;
        case Operation::remove:
            make_current(state_of(relation), 1);
            rel_select(relation, -1, &record, SEL_CURRENT, nullptr);
            return rel_delete(relation, 0) == 0 ? RS_OK : rel_status;
    }
    return -1;
}

TEST(Corruption, DamageGivesAStatusNeverACrash) {
    // Keys 1..7 added in order: a complete tree in index 0 with record 4 at the
    // root; record 1 is its leftmost leaf, record 7 its rightmost.
    struct Row {
        const char* what;
        std::function<void(KeyedRelation&)> damage;
        Operation operation;
        int status;
    };
    auto link = [](KeyedRelation& keyed, std::uint32_t record, std::uint32_t field) {
        return state_of(keyed.relation()).data_start + (record - 1) * 42 + field;
    };
    auto left_past_end = [&](KeyedRelation& keyed) {
        poke_u32(keyed.path(), link(keyed, 2, LINK_LEFT), 99);
    };
    auto leaf_loops_to_root = [&](KeyedRelation& keyed) {
        poke_u32(keyed.path(), link(keyed, 1, LINK_LEFT), 4);
    };
    auto parent_loops = [&](KeyedRelation& keyed) {
        poke_u32(keyed.path(), link(keyed, 2, LINK_PARENT), 2);
    };
    auto parent_past_end = [&](KeyedRelation& keyed) {
        poke_u32(keyed.path(), link(keyed, 2, LINK_PARENT), 99);
    };
    auto bad_balance = [&](KeyedRelation& keyed) {
        poke_byte(keyed.path(), link(keyed, 4, LINK_BALANCE), 'A');
    };
    auto root_past_end = [](KeyedRelation& keyed) { poke_u32(keyed.path(), HDR_ROOTS, 8); };
    auto truncated = [](KeyedRelation& keyed) {
        truncate_file(keyed.path(), file_bytes(keyed.path()).size() - 20);
    };
    auto count_past_file = [](KeyedRelation& keyed) {
        poke_u32(keyed.path(), HDR_NUM_RECORDS, 1000);
    };
    Row rows[] = {
        {"left link past num_records", left_past_end, Operation::select_first, RS_CORRUPT_INDEX},
        {"left link past num_records", left_past_end, Operation::add, RS_CORRUPT_INDEX},
        {"left link past num_records", left_past_end, Operation::select_last, RS_OK},
        {"a cycle through the root", leaf_loops_to_root, Operation::select_first, RS_CORRUPT_INDEX},
        {"a cycle through the root", leaf_loops_to_root, Operation::add, RS_CORRUPT_INDEX},
        {"a cycle through the root", leaf_loops_to_root, Operation::update, RS_CORRUPT_INDEX},
        {"a parent link to itself", parent_loops, Operation::walk_forward, RS_CORRUPT_INDEX},
        {"a parent link to itself", parent_loops, Operation::remove, RS_CORRUPT_INDEX},
        {"a parent link past num_records", parent_past_end, Operation::walk_forward,
         RS_CORRUPT_INDEX},
        {"a parent link past num_records", parent_past_end, Operation::remove, RS_CORRUPT_INDEX},
        {"a balance character out of range", bad_balance, Operation::add, RS_CORRUPT_INDEX},
        {"a balance character out of range", bad_balance, Operation::remove, RS_CORRUPT_INDEX},
        {"a balance character out of range", bad_balance, Operation::select_first, RS_OK},
        {"a root pointer past num_records", root_past_end, Operation::select_first,
         RS_CORRUPT_INDEX},
        {"a root pointer past num_records", root_past_end, Operation::add, RS_CORRUPT_INDEX},
        {"a truncated file", truncated, Operation::select_last, RS_CORRUPT_INDEX},
        {"a truncated file", truncated, Operation::update, RS_CORRUPT_INDEX},
        // The count places the new slot past the end of the file, where no slot
        // may be written: the add's status for a slot it cannot take.
        {"a truncated file", truncated, Operation::add, RS_CANNOT_WRITE},
        {"num_records past the file", count_past_file, Operation::add, RS_CANNOT_WRITE},
        {"num_records past the file", count_past_file, Operation::walk_forward, RS_OK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ", " + operation_name(row.operation));
        KeyedRelation keyed("corrupt");
        for (int key = 1; key <= 7; ++key) keyed.add(key);
        ASSERT_EQ(state_of(keyed.relation()).data_start + 7 * KEYED_SLOT_LENGTH,
                  file_bytes(keyed.path()).size());
        row.damage(keyed);
        EXPECT_NE(check_failure(keyed.path()), "") << "the checker sees the damage";
        std::size_t length = file_bytes(keyed.path()).size();
        EXPECT_EQ(run(keyed.relation(), row.operation), row.status) << rel_message;
        EXPECT_EQ(file_byte(keyed.path(), HDR_LOCK_BYTE) & LK_TEMP, 0) << "the lock was released";
        EXPECT_LE(file_bytes(keyed.path()).size(), length + KEYED_SLOT_LENGTH)
            << "at most one slot was appended";
    }
}

}  // namespace
