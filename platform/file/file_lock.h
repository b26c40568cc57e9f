// Region locks on open files, with a deadline for every wait.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/file/file.h"

// Region locks, owned by the open file description: two handles in one
// process exclude each other like two processes do, and a process that ends,
// however it ends, loses its locks at once. A lock changes nothing in the
// file and may lie far beyond its end. Every wait is queued in the system
// and bounded by a deadline.
enum class LockKind { shared, exclusive };
using LockDeadline = std::chrono::steady_clock::time_point;

// Takes a lock on `length` bytes at `offset`, waiting in the system's queue
// until `deadline` at the latest. 0, or -1 with errno: EAGAIN when others
// still held a conflicting lock at the deadline, anything else when the
// system refused (EBADF: an exclusive lock on a handle opened for reading).
int file_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
              LockDeadline deadline);
// Told as file_lock starts to wait for a lock others hold (true) and as the
// wait ends, granted or not (false), so that a program with a screen can show
// that it waits for another program. One for the process; nullptr (the
// start) tells nobody. A lock that is free at once is no wait.
using LockWaitNotice = void (*)(bool waiting);
void file_set_lock_wait_notice(LockWaitNotice notice);
// Takes the lock only when it is free at once: 0, or -1 with errno EAGAIN.
int file_try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind);
// Drops whatever this handle holds on the range. 0 or -1.
int file_unlock(HFILE file, std::uint64_t offset, std::uint64_t length);
// How many bytes of the range other handles hold a lock on (any lock that
// would stop an exclusive one), or -1 when the system cannot tell. With one
// byte per holder, that is how many holders there are.
long file_count_locks(HFILE file, std::uint64_t offset, std::uint64_t length);
