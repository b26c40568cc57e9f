// Where a handle's current record is now. Between this handle's calls other
// processes (and other handles) may delete records, which moves the last slot
// into the gap and so renumbers a record, update a record in place, or
// delete the current record itself. The handle knows its current record by
// the bytes it last read or wrote (OpenRelation::current_copy) and, when the
// relation has a serial field, by its serial number, which no change ever
// gives to another record.
#pragma once

#include <cstdint>

#include "engine/open_relation.h"

struct CurrentPlace {
    std::uint32_t record = 0;  // the slot that holds the current record now; 0 = gone or none
    bool unchanged = false;    // its bytes are still those the handle last saw
};

// Finds the current record among records 1 .. op.records (load_record_count
// first): in its slot, else by its serial number (or, without a serial field,
// by its bytes) in any slot. Faults are kept in relation.op.fault.
CurrentPlace locate_current(OpenRelation& relation);

// Remembers `record`, whose bytes are `bytes`, as the current record.
void set_current(OpenRelation& relation, std::uint32_t record, const void* bytes);
