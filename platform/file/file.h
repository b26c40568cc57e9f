// Positioned file access: the system calls through which Albumry's engine,
// catalogue commands and archives reach the disk. Thin forwards to POSIX
// open/pread/pwrite/close, with the open-mode values the application uses.
// Code that reads and writes files takes a FileAccess (file_access.h), whose
// system implementation is these functions, so that tests and benchmarks can
// put a wrapper in its place; region locks are in file_lock.h, mapped access
// in file_map.h.
#pragma once

#include <cstddef>
#include <cstdint>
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
