// How processes share a relation file. The file's own coordination is
// lock_byte (bits in engine/format.h); beside it every process takes OS locks
// (open-file-description region locks, engine/lock.cpp) on bytes far beyond
// any record. Those locks change nothing in the file, are queued by the
// system, and vanish the moment their process ends, so that a waiter can tell
// a live holder from one a crash left behind.
//
// lock_byte:
//
//   who                     what                                  when
//   rel_open                LK_USERS + 1 (refused at 63 users)    after waiting for writers
//   rel_close               LK_USERS − 1 (not below 0),           always; never waits on a writer
//                           LK_EXCLUSIVE cleared
//   writers (add, update,   set LK_TEMP, clear it when done       around every change of records,
//   delete, repair, bulk)                                         links or counts
//   Blast (catalogue)       writes 0                              user's choice, after a crash
//
// OS locks (offsets from LOCK_REGION):
//
//   byte            kind       held by                  while
//   LOCK_GUARD      exclusive  anyone changing          one read-modify-write of lock_byte
//                              lock_byte
//   LOCK_GATE       exclusive  a writer                 until it holds LOCK_WRITER
//                   shared     a waiting reader         until it holds LOCK_WRITER (shared)
//   LOCK_WRITER     exclusive  the writer               from before it sets LK_TEMP until after
//                                                       it clears it: LK_TEMP without it is a
//                                                       dead holder's
//                   shared     a waiting reader         until it holds LOCK_DATA
//   LOCK_DATA       exclusive  the writer               while it changes records and links
//                   shared     a reader                 for its walk: one rel_select, or a whole
//                                                       export, listing or check
//   LOCK_USERS + i  exclusive  an open handle           from rel_open to rel_close: the live
//                              (one byte each)          users, whatever the count says
//
// A reader takes LOCK_DATA shared and reads lock_byte: LK_TEMP clear means no
// writer works or waits, and none can start a change until the reader lets
// go. LK_TEMP set means a writer waits for the readers to drain, or a writer
// died: the reader lets go and queues behind LOCK_GATE and LOCK_WRITER; once
// it holds LOCK_WRITER shared, no writer is alive, so LK_TEMP still set there
// is a dead holder's, reported at once (RS_TEMP_ABANDONED).
//
// A writer queues on LOCK_GATE, then LOCK_WRITER, and lets LOCK_GATE go:
// whoever waits on LOCK_GATE (shared or exclusive) keeps a writer that just
// finished from taking LOCK_WRITER straight back, so waiters get their turn.
// It then sets LK_TEMP, which turns new readers away, and waits for the
// readers in progress to let go of LOCK_DATA. LK_TEMP already set when it
// holds LOCK_WRITER is a dead holder's: RS_TEMP_ABANDONED.
//
// Every wait is bounded by lock_wait_limit() in all (RS_TEMP_LOCKED after
// it), so a process stopped (SIGSTOP, a debugger) while it holds a lock makes
// the others fail in time, never wait for ever.
//
// A handle holds its reader lock across nested uses (a walk of many selects
// under one hold); OS locks do not nest, so the handle counts them.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/open_relation.h"

constexpr std::uint64_t LOCK_REGION = std::uint64_t{1} << 62;
constexpr std::uint64_t LOCK_GUARD = LOCK_REGION + 0;
constexpr std::uint64_t LOCK_GATE = LOCK_REGION + 1;
constexpr std::uint64_t LOCK_WRITER = LOCK_REGION + 2;
constexpr std::uint64_t LOCK_DATA = LOCK_REGION + 3;
constexpr std::uint64_t LOCK_USERS = LOCK_REGION + 64;
constexpr std::uint64_t LOCK_USER_SLOTS = 4096;

// The longest any process waits for another's lock in one operation.
constexpr std::chrono::milliseconds LOCK_WAIT_LIMIT{5000};
std::chrono::milliseconds lock_wait_limit();
// Shortens (or restores) the limit; for tests that wait on purpose.
void set_lock_wait_limit(std::chrono::milliseconds limit);

// With `take`, the writer's hold: LK_TEMP set, LOCK_WRITER and LOCK_DATA held
// until temp_lock_release. Without, a wait until no writer holds the file,
// keeping nothing. Returns 0 when granted; 1 when a live writer held on
// through the whole wait (the caller reports RS_TEMP_LOCKED); −1 with the
// status kept in relation.op.fault: RS_TEMP_ABANDONED when LK_TEMP was left
// by a holder that is gone, RS_CANNOT_READ or RS_CANNOT_WRITE when the byte
// or a lock could not be had. Sets no status.
int temp_lock_acquire(OpenRelation& relation, bool take);

// Repair takes the writer's hold over an LK_TEMP a dead holder left.
int temp_lock_take_over(OpenRelation& relation);

// Ends the writer's hold: clears LK_TEMP, lets the locks go. 0, or −1 when
// the byte could not be written (kept in relation.op.fault as RS_CANNOT_WRITE).
int temp_lock_release(OpenRelation& relation);

// The reader's hold: LOCK_DATA shared, with LK_TEMP clear. Returns as
// temp_lock_acquire. Nested holds of one handle count; the last release
// lets go. A handle that holds the writer's hold reads without more. A
// read-only handle is granted the hold past an LK_TEMP that a dead writer
// left, and notes it in read_past_abandoned_lock.
int reader_lock_acquire(OpenRelation& relation);
void reader_lock_release(OpenRelation& relation);

// Changes lock_byte atomically: under LOCK_GUARD, reads it, calls `change`
// with it and writes back what `change` left in it when it returns true.
// Returns 0, or the status of a failed read (RS_CANNOT_READ), write
// (RS_CANNOT_WRITE) or guard (RS_CANNOT_WRITE); `change`'s refusal is 0.
template <typename Change>
int update_lock_byte(FileAccess& access, HFILE file, Change change);

// Takes a LOCK_USERS byte for an open handle. 0, or −1 when every byte is
// taken (the handle is then not seen as a live user).
int take_user_slot(FileAccess& access, HFILE file);

// How many handles, in any process, hold `file` open through rel_open now,
// or −1 when the system cannot tell.
long live_users(FileAccess& access, HFILE file);

// Implementation of the template: the guard around one read and one write.
int lock_guard_take(FileAccess& access, HFILE file);
void lock_guard_drop(FileAccess& access, HFILE file);
int lock_byte_read(FileAccess& access, HFILE file, std::uint8_t& value);
int lock_byte_write(FileAccess& access, HFILE file, std::uint8_t value);

template <typename Change>
int update_lock_byte(FileAccess& access, HFILE file, Change change) {
    if (lock_guard_take(access, file) != 0) return RS_CANNOT_WRITE;
    std::uint8_t value = 0;
    int status = lock_byte_read(access, file, value);
    if (status == 0 && change(value)) status = lock_byte_write(access, file, value);
    lock_guard_drop(access, file);
    return status;
}
