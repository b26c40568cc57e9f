#include "engine/repair.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "engine/descriptors.h"
#include "engine/format.h"
#include "engine/index_build.h"
#include "engine/lock.h"
#include "engine/store.h"

namespace {

// A handle on the file for reading and writing that is not in the registry:
// repair works below the rel_ operations and counts no user.
std::unique_ptr<OpenRelation> open_for_repair(const char* file_name, FileAccess& access,
                                              int& status) {
    HFILE file = access.open(file_name, OF_READWRITE);
    if (file == HFILE_ERROR) {
        status = RS_CANNOT_OPEN;
        return nullptr;
    }
    unsigned char start[2];
    if (access.read_at(file, 0, start, 2) != 2) {
        status = RS_CANNOT_READ;
    } else if (start[0] != RELATION_SIGNATURE) {
        status = RS_BAD_FORMAT;
    }
    std::unique_ptr<OpenRelation> relation(status == 0 ? new (std::nothrow) OpenRelation : nullptr);
    if (status == 0 && !relation) status = RS_NO_MEMORY;
    if (status == 0) {
        relation->file = file;
        relation->access = &access;
        status = read_descriptors(file, *relation);
    }
    if (status != 0) {
        access.close(file);
        return nullptr;
    }
    return relation;
}

// Takes the writer's hold (engine/lock.h), taking over an LK_TEMP that a
// dead writer left, unless programs have the file open now and `force` is
// not given. A user count that crashes left behind does not stand in the way.
int take_file(OpenRelation& relation, bool force, RepairOutcome& outcome) {
    if (int status = lock_byte_read(*relation.access, relation.file, outcome.lock_byte))
        return status;
    const long users = live_users(*relation.access, relation.file);
    outcome.live_users = users < 0 ? 0 : static_cast<std::uint32_t>(users);
    if (users != 0 && !force) {
        outcome.refused = true;
        return RS_LOCKED;
    }
    int taken = temp_lock_take_over(relation);
    if (taken == 1) return RS_TEMP_LOCKED;
    return taken == 0 ? 0 : relation.op.fault;
}

int give_back_file(OpenRelation& relation) {
    return temp_lock_release(relation) == 0 ? 0 : RS_CANNOT_WRITE;
}

// How many of the `counted` records have their whole slot inside the file.
std::uint32_t whole_slots(OpenRelation& relation, std::uint32_t counted) {
    long long length = relation.access->length(relation.file);
    if (length <= static_cast<long long>(relation.data_start)) return 0;
    std::uint64_t slots =
        (static_cast<std::uint64_t>(length) - relation.data_start) / slot_length(relation);
    return slots < counted ? static_cast<std::uint32_t>(slots) : counted;
}

std::vector<std::uint16_t> serial_offsets(const OpenRelation& relation) {
    std::vector<std::uint16_t> offsets;
    for (int field = 0; field < relation.field_count; ++field) {
        if (relation.field_type[field] == FT_SERIAL)
            offsets.push_back(relation.field_offset[field]);
    }
    return offsets;
}

// Marks in `repeats` every record of 1 .. `records` that repeats, byte for
// byte, an earlier record that is kept (only where a serial field tells
// records apart), and counts the kept records whose serial an earlier kept
// record has. Records are grouped by serial through a sorted list of (serial,
// record) pairs, 8 bytes a record, so that only records sharing a serial are
// read again.
void find_repeats(OpenRelation& relation, std::uint32_t records, std::uint16_t serial_offset,
                  std::vector<bool>& repeats, RepairOutcome& outcome) {
    auto record = record_buffer(relation);
    auto earlier = record_buffer(relation);
    if (!record || !earlier) return;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> by_serial;
    by_serial.reserve(records);
    for (std::uint32_t slot = 1; slot <= records && !faulted(relation); ++slot) {
        if (!read_record_data(relation, slot, record.get())) return;
        by_serial.emplace_back(get_u32(record.get() + serial_offset), slot);
    }
    std::sort(by_serial.begin(), by_serial.end());
    for (std::size_t first = 0; first < by_serial.size();) {
        std::size_t end = first + 1;
        while (end < by_serial.size() && by_serial[end].first == by_serial[first].first) ++end;
        // Within a group, in slot order: each record against the kept ones before it.
        for (std::size_t member = first + 1; member < end && !faulted(relation); ++member) {
            read_record_data(relation, by_serial[member].second, record.get());
            bool repeat = false;
            for (std::size_t kept = first; kept < member && !repeat; ++kept) {
                if (repeats[by_serial[kept].second]) continue;
                repeat = read_record_data(relation, by_serial[kept].second, earlier.get()) &&
                         std::memcmp(record.get(), earlier.get(), relation.record_length) == 0;
            }
            if (repeat) {
                repeats[by_serial[member].second] = true;
                ++outcome.duplicates_removed;
            } else {
                ++outcome.serials_shared;
            }
        }
        first = end;
    }
}

// Drops every record find_repeats marks, moves the rest down over the gaps,
// and raises `next_serial` above every serial kept. Returns the number of
// records kept.
std::uint32_t drop_repeats(OpenRelation& relation, std::uint32_t records,
                           std::uint32_t& next_serial, RepairOutcome& outcome) {
    std::vector<std::uint16_t> serials = serial_offsets(relation);
    std::vector<bool> repeats(static_cast<std::size_t>(records) + 1, false);
    if (!serials.empty()) find_repeats(relation, records, serials.front(), repeats, outcome);
    auto record = record_buffer(relation);
    if (!record || faulted(relation)) return 0;
    std::uint32_t kept = 0;
    for (std::uint32_t slot = 1; slot <= records && !faulted(relation); ++slot) {
        if (repeats[slot]) continue;
        ++kept;
        if (!read_record_data(relation, slot, record.get())) break;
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

// Steps 2 to 5 on a file already taken. 0, or the status of the failure.
int rebuild(OpenRelation& relation, RepairOutcome& outcome) {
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
    if (int status = build_indexes(relation, kept)) return status;
    outcome.records_after = kept;
    return 0;
}

}  // namespace

RepairOutcome repair_relation_file(const char* file_name, bool force, FileAccess& access) {
    RepairOutcome outcome;
    std::unique_ptr<OpenRelation> relation = open_for_repair(file_name, access, outcome.status);
    if (relation) {
        outcome.status = take_file(*relation, force, outcome);
        if (outcome.status == 0) {
            outcome.status = rebuild(*relation, outcome);
            if (give_back_file(*relation) != 0 && outcome.status == 0) {
                outcome.status = RS_CANNOT_WRITE;
            }
        }
        // The relation's destructor unmaps and closes the file.
    }
    rel_set_status(outcome.status);
    return outcome;
}
