#include "engine/repair.h"

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/lock.h"
#include "engine/store.h"
#include "engine/tree.h"

namespace {

// A handle on the file for reading and writing that is not in the registry:
// repair works below the rel_ operations and counts no user.
std::unique_ptr<Relation> open_for_repair(const char* file_name, int& status) {
    HFILE file = file_open(file_name, OF_READWRITE);
    if (file == HFILE_ERROR) {
        status = RS_CANNOT_OPEN;
        return nullptr;
    }
    unsigned char start[2];
    if (file_read_at(file, 0, start, 2) != 2) {
        status = RS_CANNOT_READ;
    } else if (start[0] != RELATION_SIGNATURE) {
        status = RS_BAD_FORMAT;
    }
    std::unique_ptr<Relation> relation(status == 0 ? new (std::nothrow) Relation : nullptr);
    if (status == 0 && !relation) status = RS_NO_MEMORY;
    if (status == 0) {
        relation->file = file;
        status = read_descriptors(file, *relation);
    }
    if (status != 0) {
        file_close(file);
        return nullptr;
    }
    return relation;
}

// Takes the writer's hold (engine/lock.h), taking over an LK_TEMP that a
// dead writer left, unless programs have the file open now and `force` is
// not given. A user count that crashes left behind does not stand in the way.
int take_file(Relation& relation, bool force, RepairOutcome& outcome) {
    if (int status = lock_byte_read(relation.file, outcome.lock_byte)) return status;
    const long users = live_users(relation.file);
    outcome.live_users = users < 0 ? 0 : static_cast<std::uint32_t>(users);
    if (users != 0 && !force) {
        outcome.refused = true;
        return RS_LOCKED;
    }
    int taken = temp_lock_take_over(relation);
    if (taken == 1) return RS_TEMP_LOCKED;
    return taken == 0 ? 0 : relation.op.fault;
}

int give_back_file(Relation& relation) {
    return temp_lock_release(relation) == 0 ? 0 : RS_CANNOT_WRITE;
}

// How many of the `counted` records have their whole slot inside the file.
std::uint32_t whole_slots(Relation& relation, std::uint32_t counted) {
    long long length = file_length(relation.file);
    if (length <= static_cast<long long>(relation.data_start)) return 0;
    std::uint64_t slots =
        (static_cast<std::uint64_t>(length) - relation.data_start) / slot_length(relation);
    return slots < counted ? static_cast<std::uint32_t>(slots) : counted;
}

std::vector<std::uint16_t> serial_offsets(const Relation& relation) {
    std::vector<std::uint16_t> offsets;
    for (int field = 0; field < relation.field_count; ++field) {
        if (relation.field_type[field] == FT_SERIAL)
            offsets.push_back(relation.field_offset[field]);
    }
    return offsets;
}

// Walks records 1 .. `records`, drops every record that repeats an earlier
// kept one byte for byte (only where a serial field tells records apart),
// moves the rest down over the gaps, and raises `next_serial` above every
// serial kept. Returns the number of records kept.
std::uint32_t drop_repeats(Relation& relation, std::uint32_t records, std::uint32_t& next_serial,
                           RepairOutcome& outcome) {
    std::vector<std::uint16_t> serials = serial_offsets(relation);
    auto record = record_buffer(relation);
    auto earlier = record_buffer(relation);
    if (!record || !earlier) return 0;
    std::unordered_multimap<std::uint32_t, std::uint32_t> kept_by_serial;
    std::uint32_t kept = 0;
    for (std::uint32_t slot = 1; slot <= records && !faulted(relation); ++slot) {
        if (!read_record_data(relation, slot, record.get())) break;
        bool repeat = false;
        if (!serials.empty()) {
            std::uint32_t serial = get_u32(record.get() + serials.front());
            auto [first, last] = kept_by_serial.equal_range(serial);
            for (auto it = first; it != last && !repeat; ++it) {
                repeat = read_record_data(relation, it->second, earlier.get()) &&
                         std::memcmp(record.get(), earlier.get(), relation.record_length) == 0;
            }
            if (!repeat && first != last) ++outcome.serials_shared;
            if (!repeat) kept_by_serial.emplace(serial, kept + 1);
        }
        if (repeat) {
            ++outcome.duplicates_removed;
            continue;
        }
        ++kept;
        // Moving down only ever overwrites a dropped repeat or a record
        // already copied lower, so a stop here loses nothing.
        if (kept != slot) write_record_data(relation, kept, record.get());
        for (std::uint16_t offset : serials) {
            std::uint32_t serial = get_u32(record.get() + offset);
            if (serial != 0xFFFFFFFF && serial >= next_serial) next_serial = serial + 1;
        }
    }
    return kept;
}

// Empties every index: root pointers 0, every link block fresh.
void reset_trees(Relation& relation, std::uint32_t records) {
    for (int index = 0; index < relation.index_count; ++index) write_root(relation, index, 0);
    if (relation.index_count == 0) return;
    std::vector<unsigned char> fresh(LINK_BLOCK_SIZE * relation.index_count, 0);
    for (int index = 0; index < relation.index_count; ++index) {
        fresh[LINK_BLOCK_SIZE * index + LINK_BALANCE] = BAL_EVEN;
    }
    for (std::uint32_t record = 1; record <= records && !faulted(relation); ++record) {
        write_bytes(relation, slot_address(relation, record), fresh.data(), fresh.size());
    }
}

// Steps 2 to 5 on a file already taken. 0, or the status of the failure.
int rebuild(Relation& relation, RepairOutcome& outcome) {
    begin_operation(relation);
    outcome.records_before = read_header_u32(relation, HDR_NUM_RECORDS);
    std::uint32_t next_serial = read_header_u32(relation, HDR_NEXT_SERIAL);
    outcome.next_serial_before = next_serial;
    if (faulted(relation)) return relation.op.fault;
    if (slot_length(relation) == 0) {
        // No indexes and records of no bytes: no link, no serial, no slot the
        // file could miss. Nothing to rebuild, and no slot length to divide by.
        outcome.nothing_to_rebuild = true;
        outcome.records_after = outcome.records_before;
        outcome.next_serial_after = next_serial;
        return 0;
    }
    std::uint32_t records = whole_slots(relation, outcome.records_before);
    outcome.slots_missing = outcome.records_before - records;
    if (records != outcome.records_before) write_header_u32(relation, HDR_NUM_RECORDS, records);
    if (!load_record_count(relation)) return relation.op.fault;

    std::uint32_t kept = drop_repeats(relation, records, next_serial, outcome);
    if (faulted(relation)) return relation.op.fault;
    if (kept != records) {
        write_header_u32(relation, HDR_NUM_RECORDS, kept);
        if (!load_record_count(relation)) return relation.op.fault;
    }
    if (next_serial != outcome.next_serial_before) {
        write_header_u32(relation, HDR_NEXT_SERIAL, next_serial);
    }
    outcome.next_serial_after = next_serial;
    reset_trees(relation, kept);
    if (faulted(relation)) return relation.op.fault;
    for (std::uint32_t record = 1; record <= kept; ++record) {
        if (int status = tree_insert(relation, record)) return status;
    }
    outcome.records_after = kept;
    return 0;
}

}  // namespace

RepairOutcome repair_relation_file(const char* file_name, bool force) {
    RepairOutcome outcome;
    std::unique_ptr<Relation> relation = open_for_repair(file_name, outcome.status);
    if (relation) {
        outcome.status = take_file(*relation, force, outcome);
        if (outcome.status == 0) {
            outcome.status = rebuild(*relation, outcome);
            if (give_back_file(*relation) != 0 && outcome.status == 0) {
                outcome.status = RS_CANNOT_WRITE;
            }
        }
        file_close(relation->file);
    }
    rel_set_status(outcome.status);
    return outcome;
}
