// Positioned file access: the one way Albumry's engine, catalogue commands and
// archives reach the disk. Thin forwards to POSIX open/pread/pwrite/close, with
// the open-mode values the application uses, a region lock for the engine's
// lock byte, per-process call counters and a seam that lets tests fail calls.
#pragma once

#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// A file handle: a POSIX descriptor, or HFILE_ERROR.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

// Open modes. Bits 0-1 choose the access; OF_CREATE creates the file or
// empties an existing one; OF_EXIST only tests that a file of that name exists,
// whether or not this user may read it (the result is then not a usable handle,
// only success), so that a file a caller may empty is never taken for a new one.
constexpr unsigned OF_READ = 0x0000;
constexpr unsigned OF_WRITE = 0x0001;
constexpr unsigned OF_READWRITE = 0x0002;
constexpr unsigned OF_CREATE = 0x1000;
constexpr unsigned OF_EXIST = 0x4000;

// Opens `name` (handed to the system unchanged) in `mode`. Returns the handle,
// or HFILE_ERROR with errno telling why. Directories, FIFOs and sockets are
// refused, without waiting. Under OF_EXIST returns 0 when the file exists,
// else HFILE_ERROR.
HFILE file_open(const char* name, unsigned mode);

// Reads up to `count` bytes at `offset`. Returns the bytes read (fewer at the
// end of the file), or -1 on an error. Never moves a shared file position.
long file_read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count);

// Writes `count` bytes at `offset`, growing the file as needed. Returns the
// bytes written (fewer only when the disk refused the rest), or -1.
long file_write_at(HFILE file, std::uint64_t offset, const void* buffer, std::size_t count);

// The file's current length, or -1.
long long file_length(HFILE file);

// Whether `name` names the file open as `file`: the same device and inode, so
// a relative path or a link to it counts, a name that differs only in case
// does not. False when either cannot be looked at (no such file).
bool file_is_same(HFILE file, const char* name);

// Closes the handle. Returns 0, or -1 when the handle was not open.
int file_close(HFILE file);

// A file written whole before it takes the place of the file of its name, so
// that a write that fails part-way leaves that file as it was. The content
// goes to a scratch file beside it. A name that leads through a link replaces
// the file the link leads to. A name that is not a regular file (a device such
// as /dev/full) is written in place: it cannot be replaced.
struct FileReplacement {
    std::string name;     // the file to replace
    std::string scratch;  // where the content goes; empty when written in place
};
// Opens the file to write the new content to, empty, or HFILE_ERROR with errno.
HFILE file_open_replacement(const char* name, FileReplacement& replacement);
// Closes `file`. When `complete`, its content takes the place of the name;
// otherwise the scratch file is removed and the name keeps what it held.
// Returns 0, or -1 with errno when the close or the replacing failed.
int file_finish_replacement(HFILE file, FileReplacement& replacement, bool complete);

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

// Counts of the calls made through this layer since the last reset, for
// benchmarks that report system calls per operation. Mapped reads and writes
// are memory copies, not system calls; they are counted apart.
struct FileCallCounts {
    std::uint64_t opens = 0;
    std::uint64_t closes = 0;
    std::uint64_t reads = 0;
    std::uint64_t writes = 0;
    std::uint64_t locks = 0;
    std::uint64_t stats = 0;  // length queries
    std::uint64_t maps = 0;   // mapping, remapping, unmapping
    std::uint64_t mapped_reads = 0;
    std::uint64_t mapped_writes = 0;
};
FileCallCounts file_call_counts();

// Test seam: when set, every read and write asks it first. The hook receives
// the kind of call and the byte count; it returns the byte count to carry out
// (0..count, fewer = cut the call short) or -1 to fail the call as the system
// would. Not a run-time option of the program: only tests install it.
enum class FileCall { read, write };
using FileFaultHook = std::function<long(FileCall call, std::size_t count)>;
void file_set_fault_hook(FileFaultHook hook);

// Mapped access: reads and writes of a file through a shared mapping of it,
// which turns them into memory copies. The mapping is a view of the same
// pages that every other process reads, writes or maps, not a copy: a write
// is seen by all of them at once, and nothing is kept that could go stale
// except the length. Only bytes below the file's length as last learnt are
// served from memory; every other call goes to the system like file_read_at
// and file_write_at. A file on a network filesystem is never mapped (shared
// mappings are not kept coherent between machines): all its calls go to the
// system. A file that another program shortens under the mapping does not
// end the process: the lost pages read as zeros from then on and the mapping
// is marked broken (file_map_broken), so that the caller reports the
// operation as failed; the next refresh maps the file afresh.
struct FileMapping {
    HFILE file = HFILE_ERROR;       // the handle the mapping was made for
    bool writable = false;          // the handle was opened for writing
    bool positioned = false;        // never mapped: a network filesystem, or forced
    unsigned char* base = nullptr;  // null: nothing mapped, every call goes to the system
    std::uint64_t reserved = 0;     // bytes of address space mapped, room to grow into
    std::uint64_t length = 0;       // file length at the last refresh or own growth
    std::uint64_t served = 0;       // bytes served from memory: 0 .. min(length, reserved)
    // Set by the fault handler when the file proved shorter than the mapping.
    volatile std::sig_atomic_t broken = 0;
};

// Learns the length of `file` and maps it (again, when it has grown past the
// room mapped, the handle changed or the mapping broke). Returns the length,
// or -1 when it cannot be learnt (then nothing is served from memory). A file
// that cannot be mapped is still read and written, through the system.
long long file_map_refresh(FileMapping& mapping, HFILE file);

// Like file_read_at and file_write_at on `file`, with the same results and
// the same test seam; served from memory when `mapping` was made for `file`
// and covers the bytes. A write that grows the file goes to the system.
inline long file_map_read(FileMapping& mapping, HFILE file, std::uint64_t offset, void* buffer,
                          std::size_t count);
inline long file_map_write(FileMapping& mapping, HFILE file, std::uint64_t offset,
                           const void* buffer, std::size_t count);

// Unmaps; the handle itself stays open.
void file_map_release(FileMapping& mapping);

// Whether an access since the last refresh found the file shorter than the
// mapping: what it read is zeros, what it wrote is lost.
inline bool file_map_broken(const FileMapping& mapping) {
    return mapping.broken != 0;
}

// For callers that read and write the mapped bytes in place (within
// mapping.served): whether they may, which is while no test hook wants to see
// every call, and the count of each such access as a mapped call.
inline bool file_map_in_place();
inline void file_map_note(FileCall call);

// The mapped calls run inline when they can be served from memory and no test
// hook is set: a tree walk makes thousands of them per operation.
namespace file_mapped {
extern bool hook_set;
extern FileCallCounts& counts;
long read_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, void* buffer,
               std::size_t count);
long write_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, const void* buffer,
                std::size_t count);
inline bool served(const FileMapping& mapping, HFILE file, std::uint64_t offset,
                   std::size_t count) {
    return mapping.file == file && offset <= mapping.served && count <= mapping.served - offset &&
           !hook_set;
}
// Small fixed sizes compile to single moves instead of a library call.
inline void copy(void* to, const void* from, std::size_t count) {
    switch (count) {
        case 1:
            std::memcpy(to, from, 1);
            break;
        case 4:
            std::memcpy(to, from, 4);
            break;
        default:
            std::memcpy(to, from, count);
            break;
    }
}
}  // namespace file_mapped

inline long file_map_read(FileMapping& mapping, HFILE file, std::uint64_t offset, void* buffer,
                          std::size_t count) {
    if (!file_mapped::served(mapping, file, offset, count)) {
        return file_mapped::read_slow(mapping, file, offset, buffer, count);
    }
    ++file_mapped::counts.mapped_reads;
    file_mapped::copy(buffer, mapping.base + offset, count);
    return static_cast<long>(count);
}

inline long file_map_write(FileMapping& mapping, HFILE file, std::uint64_t offset,
                           const void* buffer, std::size_t count) {
    if (!mapping.writable || !file_mapped::served(mapping, file, offset, count)) {
        return file_mapped::write_slow(mapping, file, offset, buffer, count);
    }
    ++file_mapped::counts.mapped_writes;
    file_mapped::copy(mapping.base + offset, buffer, count);
    return static_cast<long>(count);
}

inline bool file_map_in_place() {
    return !file_mapped::hook_set;
}

inline void file_map_note(FileCall call) {
    ++(call == FileCall::read ? file_mapped::counts.mapped_reads
                              : file_mapped::counts.mapped_writes);
}
