// Repair of a relation file after a crash. The engine has no journal: a
// writer stopped half-way leaves an index as far as it got, but the record
// data of every slot in 1 .. num_records stays whole, because every change
// writes a record before it counts it and copies a slot before it uncounts
// the one it came from. Repair therefore trusts the record area and nothing
// else:
//   1. It takes the file only when no program has it open (live users, not
//      the count in lock_byte), unless forced, and holds it as a writer
//      (engine/lock.h) while it works, so that opens and readers wait. An
//      LK_TEMP that a dead writer left is taken over and cleared.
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
    int status = RS_OK;                    // RS_OK when repaired; otherwise why not
    bool refused = false;                  // programs had the file open and force was not given
    std::uint8_t lock_byte = 0;            // as found
    std::uint32_t live_users = 0;          // handles open in running programs, as found
    std::uint32_t records_before = 0;      // num_records as found
    std::uint32_t records_after = 0;       // records linked into every index
    std::uint32_t slots_missing = 0;       // counted records the file ends before
    std::uint32_t duplicates_removed = 0;  // exact repeats dropped
    std::uint32_t serials_shared = 0;      // kept records whose serial an earlier one has
    std::uint32_t next_serial_before = 0;
    std::uint32_t next_serial_after = 0;
    bool nothing_to_rebuild = false;  // slots of no bytes: no index, no record data
};

// Repairs `file_name` as above. When programs have it open, refuses
// (refused, status RS_LOCKED, nothing written) unless `force`. It clears
// LK_TEMP when done and leaves the rest of lock_byte. Other failures:
// RS_CANNOT_OPEN, RS_CANNOT_READ, RS_BAD_FORMAT, RS_NO_MEMORY,
// RS_CANNOT_WRITE, RS_CORRUPT_INDEX, RS_TEMP_LOCKED (a live writer held on).
RepairOutcome repair_relation_file(const char* file_name, bool force,
                                   FileAccess& access = system_file_access());
