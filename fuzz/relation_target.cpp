// Fuzz target: a relation file of arbitrary bytes. It is opened with
// rel_open, every index is walked to both ends and searched with every
// command, then an add, an update and a delete are made on it (the file is a
// copy of the input), and last it is repaired. Besides crashes, hangs and
// sanitizer reports, these are findings: on a file that the checker passes,
// a walk that does not meet every record once, a search that misses a stored
// key, and a change that reports success but leaves the file failing the
// checker; on any file, a repair that reports success but leaves the file
// failing the checker although every record can be ordered, and descriptors
// that read differently after the engine's own writes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/check.h"
#include "engine/compare.h"
#include "engine/format.h"
#include "engine/registry.h"
#include "engine/relation.h"
#include "engine/repair.h"
#include "engine/store.h"
#include "fuzz/scratch_file.h"

namespace {

bool consistent(Relation* handle) {
    return check_relation(handle).consistent;
}

// Records a walk can meet: those counted whose slots the file holds.
std::uint32_t records_in_file(const OpenRelation& relation, std::uint32_t counted) {
    long long length = file_length(relation.file);
    std::uint64_t slot = LINK_BLOCK_SIZE * relation.index_count + relation.record_length;
    if (length <= static_cast<long long>(relation.data_start) || slot == 0) return 0;
    std::uint64_t slots = (static_cast<std::uint64_t>(length) - relation.data_start) / slot;
    return slots < counted ? static_cast<std::uint32_t>(slots) : counted;
}

// Walks index `index` from each end to the other.
void walk_both_ways(Relation* handle, int index, std::uint32_t count, bool sound,
                    unsigned char* buffer) {
    std::uint32_t bound = records_in_file(*registry_resolve(handle), count);
    for (int direction : {1, -1}) {
        int status =
            rel_select(handle, index, buffer, direction > 0 ? SEL_FIRST : SEL_LAST, nullptr);
        std::uint32_t met = 0;
        while (status == RS_OK && met <= bound) {
            ++met;
            status =
                rel_select(handle, index, buffer, direction > 0 ? SEL_NEXT : SEL_PREVIOUS, nullptr);
        }
        if (sound && (status != RS_NOT_FOUND || met != count)) {
            fuzz_finding("index %d walked %s met %u of %u records, ending with %d", index,
                         direction > 0 ? "forwards" : "backwards", met, count, status);
        }
    }
}

// Every keyed command with the current record's key and with a key of input bytes.
void search(Relation* handle, int index, bool sound, unsigned char* buffer,
            const unsigned char* input_key) {
    const OpenRelation& relation = *registry_resolve(handle);
    std::vector<unsigned char> stored(buffer, buffer + relation.record_length + 1);
    bool stored_is_record = rel_select(handle, index, stored.data(), SEL_CURRENT, nullptr) == RS_OK;
    for (int command = SEL_GREATER_EQUAL; command <= SEL_EQUAL; ++command) {
        rel_select(handle, index, buffer, command, input_key);
        if (!stored_is_record) continue;
        int status = rel_select(handle, index, buffer, command, stored.data());
        bool comparable = compare_records(relation, stored.data(), stored.data(), index) == 0;
        bool must_find =
            command == SEL_GREATER_EQUAL || command == SEL_LESS_EQUAL || command == SEL_EQUAL;
        if (sound && comparable && must_find &&
            (status != RS_OK || compare_records(relation, stored.data(), buffer, index) != 0)) {
            fuzz_finding("index %d: command %d does not find a stored key (status %d)", index,
                         command, status);
        }
    }
}

// Whether every index can place the record: its key equals itself. A NaN in
// a floating key field compares +1 with everything, itself included, so no
// order holds for it and the checker rightly fails the index it enters.
bool orderable(const OpenRelation& relation, const unsigned char* record) {
    for (int index = 0; index < relation.index_count; ++index) {
        if (compare_records(relation, record, record, index) != 0) return false;
    }
    return true;
}

// Runs one change; when it reports success on a sound file, the file must
// stay sound, unless the change brings in a record no order can place.
template <typename Change>
void change(Relation* handle, const char* name, int expected_growth, bool placeable, Change run) {
    bool sound = consistent(handle) && placeable;
    std::int32_t before = rel_count(handle);
    if (run() != 0) return;
    if (!sound) return;
    CheckResult after = check_relation(handle);
    if (!after.consistent) {
        fuzz_finding("%s reported success on a sound file, which then fails the check: %s", name,
                     after.violation.c_str());
    }
    // A count past the signed range is not given (rel_count fails): nothing to compare.
    if (before >= 0 && rel_count(handle) != before + expected_growth) {
        fuzz_finding("%s reported success but the count went from %d to %d", name, before,
                     rel_count(handle));
    }
}

// Whether every record the file holds can be placed in every index.
bool all_orderable(OpenRelation& relation) {
    // Without an index there is no order to keep; such records may also have
    // no bytes, and then the count alone bounds them.
    if (relation.index_count == 0) return true;
    begin_operation(relation);
    if (!load_record_count(relation)) return false;
    std::unique_ptr<unsigned char[]> record = record_buffer(relation);
    if (!record) return false;
    for (std::uint32_t number = 1; number <= relation.op.records; ++number) {
        if (!read_record_data(relation, number, record.get())) return false;
        if (!orderable(relation, record.get())) return false;
    }
    return true;
}

// The layout two handles loaded from the descriptors: everything but the
// names, which only the user reads.
bool same_layout(const RelationLayout& first, const RelationLayout& second) {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    return first.field_count == second.field_count && first.index_count == second.index_count &&
           first.record_length == second.record_length && first.data_start == second.data_start &&
           same(first.field_offset, second.field_offset) &&
           same(first.field_size, second.field_size) && same(first.field_type, second.field_type) &&
           same(first.dups_flag, second.dups_flag) && same(first.key_spec, second.key_spec);
}

// Repairs the file (forced: `layout`, the handle the changes were made
// through, is still open), then loads it again: repair must leave a file
// whose records can all be ordered consistent, and neither the changes nor
// the repair may have written over the descriptors.
void repair_and_reload(const std::string& path, const RelationLayout& layout) {
    RepairOutcome outcome = repair_relation_file(path.c_str(), true);
    Relation* reloaded = rel_open_read_only(path.c_str());
    if (reloaded == nullptr) {
        fuzz_finding("the relation no longer loads after changes and repair: %s", rel_message);
        return;
    }
    if (!same_layout(layout, *rel_layout(reloaded))) {
        fuzz_finding("changes and repair wrote over the descriptors: the layout reads differently");
    }
    if (outcome.status == RS_OK) {
        CheckResult check = check_relation(reloaded);
        if (!check.consistent && all_orderable(*registry_resolve(reloaded))) {
            fuzz_finding("repair reported success, but the file fails the check: %s",
                         check.violation.c_str());
        }
    }
    rel_close(reloaded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = scratch_file("relation.rel");
    std::vector<unsigned char> bytes(data, data + size);
    // A temporary lock left set makes every open wait through all its polls;
    // the tests cover that wait, here it would only slow the fuzzing down.
    if (bytes.size() > HDR_LOCK_BYTE) bytes[HDR_LOCK_BYTE] &= static_cast<unsigned char>(~LK_TEMP);
    write_whole_file(path, bytes.data(), bytes.size());

    Relation* relation = rel_open(path.c_str());
    if (relation == nullptr) return 0;
    const OpenRelation& open = *registry_resolve(relation);
    const std::size_t length = open.record_length + 1u;
    std::vector<unsigned char> buffer(length, 0);
    // Key and record bytes for the searches and changes, taken from the input's end.
    std::vector<unsigned char> input_record(length, 0);
    for (std::size_t i = 0; i < length && i < size; ++i) input_record[i] = data[size - 1 - i];

    bool sound = consistent(relation);
    std::int32_t count = rel_count(relation);
    for (int index = 0; index < open.index_count; ++index) {
        walk_both_ways(relation, index, static_cast<std::uint32_t>(count), sound, buffer.data());
        search(relation, index, sound, buffer.data(), input_record.data());
    }
    if (rel_select(relation, open.index_count, buffer.data(), SEL_FIRST, nullptr) != RS_BAD_INDEX) {
        fuzz_finding("an index number past the last one is not refused");
    }
    rel_select(relation, -1, buffer.data(), SEL_CURRENT, nullptr);
    rel_select(relation, 0, buffer.data(), SEL_EQUAL + 1, nullptr);

    change(relation, "rel_add", 1, orderable(open, input_record.data()),
           [&] { return rel_add(relation, input_record.data()); });
    for (std::size_t i = 0; i < length; ++i) input_record[i] ^= static_cast<unsigned char>(i * 7);
    change(relation, "rel_update", 0, orderable(open, input_record.data()),
           [&] { return rel_update(relation, input_record.data()); });
    change(relation, "rel_delete", -1, true, [&] { return rel_delete(relation, 0); });
    repair_and_reload(path, open);
    rel_close(relation);
    return 0;
}
