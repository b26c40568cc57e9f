// The lock_byte protocol. Processes sharing a relation file coordinate only
// through byte 1 of the file (bits in engine/format.h):
//
//   who                     what                                  when
//   rel_open                LK_USERS + 1 (refused at 63 users)    after waiting for LK_TEMP
//   rel_close               LK_USERS − 1 (not below 0),           always; never waits
//                           LK_EXCLUSIVE cleared
//   rel_add/update/delete   set LK_TEMP, clear it when done       around every change of
//                                                                 records, links or counts
//   rel_open, rel_select    wait while LK_TEMP is set             up to TEMP_LOCK_POLLS polls,
//                                                                 TEMP_LOCK_PAUSE apart
//   Blast (catalogue)       writes 0                              user's choice, after a crash
//
// Operations read and write lock_byte through the relation's file mapping
// once one of them has mapped the file (engine/store.h), and through the
// system before that; either way other processes see the byte at once.
//
// Every read-modify-write of lock_byte happens under an open-file-description
// region lock on byte 1 (file_lock_byte), held for that read-modify-write
// only, so that two processes can never both see LK_TEMP clear and both set
// it, and no user count is lost. rel_select additionally keeps the region lock
// from the moment it sees LK_TEMP clear until its walk is done, so that no
// writer can start a change under a walk in progress. The region lock belongs
// to the open file description: a handle opened before fork() is shared with
// the child and does not exclude it; each process must open the file itself.
//
// A process that dies while it holds LK_TEMP leaves the bit set: every open and
// select then waits through all polls and fails with RS_TEMP_LOCKED until Blast
// resets the byte. A process that dies with the file open leaves its user
// counted, likewise until Blast.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/relation.h"

constexpr int TEMP_LOCK_POLLS = 200;
constexpr std::chrono::microseconds TEMP_LOCK_PAUSE{2500};

// Waits until LK_TEMP is clear and, when `take` is true, sets it. Returns 0
// when it was found clear (and has been set if `take`), 1 when it stayed set
// through all polls, −1 when lock_byte could not be read or written (the
// status is kept in relation.op.fault). Sets no status.
int temp_lock_acquire(Relation& relation, bool take);

// Clears LK_TEMP without checking who set it. 0, or −1 when the byte could
// not be read or written (kept in relation.op.fault as RS_CANNOT_WRITE).
int temp_lock_release(Relation& relation);

// For readers: waits like temp_lock_acquire(relation, false) but returns 0
// still holding the region lock on lock_byte, so that no writer can take
// LK_TEMP until reader_lock_release.
int reader_lock_acquire(Relation& relation);
void reader_lock_release(Relation& relation);

// Changes lock_byte atomically: under the region lock, reads it, calls
// `change` with it and writes back what `change` left in it when it returns
// true. Returns 0, or the status of a failed read (RS_CANNOT_READ), write
// (RS_CANNOT_WRITE) or region lock; `change`'s refusal (returning false) is 0.
template <typename Change>
int update_lock_byte(HFILE file, Change change);

// Implementation of the template: the region lock around one read and one write.
int lock_byte_region(HFILE file, bool take);
int lock_byte_read(HFILE file, std::uint8_t& value);
int lock_byte_write(HFILE file, std::uint8_t value);

template <typename Change>
int update_lock_byte(HFILE file, Change change) {
    if (lock_byte_region(file, true) != 0) return RS_CANNOT_WRITE;
    std::uint8_t value = 0;
    int status = lock_byte_read(file, value);
    if (status == 0 && change(value)) status = lock_byte_write(file, value);
    lock_byte_region(file, false);
    return status;
}
