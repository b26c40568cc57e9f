// Repair of a relation file after a crash. The engine has no journal: a
// writer stopped half-way leaves an index as far as it got, but the record
// data of every slot in 1 .. num_records stays whole, because every change
// writes a record before it counts it and copies a slot before it uncounts
// the one it came from. Repair therefore trusts the record area and nothing
// else:
//   1. It takes the file only when lock_byte shows no users and no locks
//      (after Blast), unless forced, and holds LK_TEMP while it works so that
//      opens and readers wait.
//   2. Slots the file does not hold in full are not counted any more.
//   3. When the relation has a serial field, a record that repeats an earlier
//      one byte for byte (same serial, same data; a crash between a delete's
//      slot copy and its count leaves one) is dropped and the slots behind it
//      move down. Records that share a serial but differ are both kept and
//      counted: a write cut short by a failing disk can leave such a mix.
//   4. next_serial is raised above every serial in the file.
//   5. Every link block and root pointer is written afresh: each index is
//      built whole from the records in its key order (engine/index_build.h),
//      equal keys in slot order.
// Every step can run again: a repair stopped half-way is finished by the next.
#pragma once

#include <cstdint>

#include "engine/relation.h"

struct RepairOutcome {
    int status = RS_OK;                // RS_OK when repaired; otherwise why not
    bool refused = false;              // lock_byte showed users or locks and force was not given
    std::uint8_t lock_byte = 0;        // as found
    std::uint32_t records_before = 0;  // num_records as found
    std::uint32_t records_after = 0;   // records linked into every index
    std::uint32_t slots_missing = 0;   // counted records the file ends before
    std::uint32_t duplicates_removed = 0;  // exact repeats dropped
    std::uint32_t serials_shared = 0;      // kept records whose serial an earlier one has
    std::uint32_t next_serial_before = 0;
    std::uint32_t next_serial_after = 0;
};

// Repairs `file_name` as above. When lock_byte shows users, LK_TEMP or
// LK_EXCLUSIVE, refuses (refused, status RS_LOCKED, nothing written) unless
// `force`; a forced repair clears LK_TEMP when done and leaves the rest of the
// byte. Other failures: RS_CANNOT_OPEN, RS_CANNOT_READ, RS_BAD_FORMAT,
// RS_NO_MEMORY, RS_CANNOT_WRITE, RS_CORRUPT_INDEX.
RepairOutcome repair_relation_file(const char* file_name, bool force);
