/*
 * Finds which slot now holds the handle's current record by comparing slot contents with the copy
 * that set_current remembered. The remembered slot is tried first, then every other slot. A slot
 * matches when its bytes are identical or, with a serial field, when its serial is equal.
 */
#include "engine/current.h"

#include <cstring>

#include "engine/format.h"
#include "engine/store.h"

namespace {

// What a slot holds compared with the handle's copy of its current record.
enum class Likeness { other, same_record, same_bytes };

Likeness likeness(OpenRelation& relation, const unsigned char* stored) {
    const unsigned char* seen = relation.current_copy.get();
    // Identical bytes are tested first, so an unmodified record is reported as unchanged even
    // though its serial would also match.
    if (std::memcmp(stored, seen, relation.record_length) == 0) return Likeness::same_bytes;
    const int serial = relation.serial_offset;
    // Only the 4 serial bytes are compared; without a serial field, only identical bytes count as
    // a match.
    if (serial >= 0 && std::memcmp(stored + serial, seen + serial, 4) == 0) {
        return Likeness::same_record;
    }
    return Likeness::other;
}

}  // namespace

CurrentPlace locate_current(OpenRelation& relation) {
    const std::uint32_t current = relation.current_record;
    if (current == 0) return {};
    auto stored = record_buffer(relation);
    if (!stored) return {};
    auto compare_slot = [&](std::uint32_t record) {
        if (!read_record_data(relation, record, stored.get())) return Likeness::other;
        return likeness(relation, stored.get());
    };
    if (current <= relation.op.records) {
        Likeness found = compare_slot(current);
        if (found != Likeness::other) return {current, found == Likeness::same_bytes};
    }
    // Moved by a delete elsewhere, or gone: look in every slot.
    for (std::uint32_t record = 1; record <= relation.op.records && !faulted(relation); ++record) {
        if (record == current) continue;
        Likeness found = compare_slot(record);
        if (found != Likeness::other) return {record, found == Likeness::same_bytes};
    }
    return {};
}

void set_current(OpenRelation& relation, std::uint32_t record, const void* bytes) {
    relation.current_record = record;
    std::memcpy(relation.current_copy.get(), bytes, relation.record_length);
}
