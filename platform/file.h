// Positioned file access: the one way Albumry's engine, catalogue commands and
// archives reach the disk. Thin forwards to POSIX open/pread/pwrite/close, with
// the open-mode values the application uses, a region lock for the engine's
// lock byte, per-process call counters and a seam that lets tests fail calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A file handle: a POSIX descriptor, or HFILE_ERROR.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

// Open modes. Bits 0-1 choose the access; OF_CREATE creates the file or
// empties an existing one; OF_EXIST only tests that the file can be opened and
// closes it again (the result is then not a usable handle, only success).
constexpr unsigned OF_READ = 0x0000;
constexpr unsigned OF_WRITE = 0x0001;
constexpr unsigned OF_READWRITE = 0x0002;
constexpr unsigned OF_CREATE = 0x1000;
constexpr unsigned OF_EXIST = 0x4000;

// Opens `name` (handed to the system unchanged) in `mode`. Returns the handle,
// or HFILE_ERROR. Under OF_EXIST returns 0 when the file exists, else HFILE_ERROR.
HFILE file_open(const char* name, unsigned mode);

// Reads up to `count` bytes at `offset`. Returns the bytes read (fewer at the
// end of the file), or -1 on an error. Never moves a shared file position.
long file_read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count);

// Writes `count` bytes at `offset`, growing the file as needed. Returns the
// bytes written (fewer only when the disk refused the rest), or -1.
long file_write_at(HFILE file, std::uint64_t offset, const void* buffer, std::size_t count);

// The file's current length, or -1.
long long file_length(HFILE file);

// Closes the handle. Returns 0, or -1 when the handle was not open.
int file_close(HFILE file);

// Holds (wait = blocks until granted) or drops a write lock on the single byte
// at `offset`, owned by the open file description so that two handles in one
// process exclude each other like two processes do. Returns 0 or -1.
int file_lock_byte(HFILE file, std::uint64_t offset);
int file_unlock_byte(HFILE file, std::uint64_t offset);

// Counts of the calls made through this layer since the last reset, for
// benchmarks that report system calls per operation.
struct FileCallCounts {
    std::uint64_t opens = 0;
    std::uint64_t closes = 0;
    std::uint64_t reads = 0;
    std::uint64_t writes = 0;
    std::uint64_t locks = 0;
    std::uint64_t stats = 0;  // length queries
};
FileCallCounts file_call_counts();
void file_reset_call_counts();

// Test seam: when set, every read and write asks it first. The hook receives
// the kind of call and the byte count; it returns the byte count to carry out
// (0..count, fewer = cut the call short) or -1 to fail the call as the system
// would. Not a run-time option of the program: only tests install it.
enum class FileCall { read, write };
using FileFaultHook = std::function<long(FileCall call, std::size_t count)>;
void file_set_fault_hook(FileFaultHook hook);
