// Mapped access: reads and writes of a file through a shared mapping of it,
// which turns them into memory copies. The mapping is a view of the same
// pages that every other process reads, writes or maps, not a copy: a write
// is seen by all of them at once, and nothing is kept that could go stale
// except the length. Only bytes below the file's length as last learnt are
// served from memory; every other call goes to the mapping's FileAccess like
// any positioned read or write. A file on a network filesystem is never
// mapped (shared mappings are not kept coherent between machines): all its
// calls go to the access. A file that another program shortens under the
// mapping does not end the process: the lost pages read as zeros from then on
// and the mapping is marked broken (file_map_broken), so that the caller
// reports the operation as failed; the next refresh maps the file afresh.
#pragma once

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/file/file_access.h"

struct FileMapping {
    HFILE file = HFILE_ERROR;       // the handle the mapping was made for
    FileAccess* access = nullptr;   // what serves every call memory does not
    bool watched = false;           // the access watches mapped calls: none is made inline
    bool writable = false;          // the handle was opened for writing
    bool positioned = false;        // never mapped: a network filesystem, or forced
    unsigned char* base = nullptr;  // null: nothing mapped, every call goes to the access
    std::uint64_t reserved = 0;     // bytes of address space mapped, room to grow into
    std::uint64_t length = 0;       // file length at the last refresh or own growth
    std::uint64_t served = 0;       // bytes served from memory: 0 .. min(length, reserved)
    // Set by the fault handler when the file proved shorter than the mapping.
    volatile std::sig_atomic_t broken = 0;
};

// Learns the length of `file` and maps it (again, when it has grown past the
// room mapped, the handle changed or the mapping broke); `access` serves what
// memory does not. Returns the length, or -1 when it cannot be learnt (then
// nothing is served from memory). A file that cannot be mapped is still read
// and written, through the access.
long long file_map_refresh(FileMapping& mapping, FileAccess& access, HFILE file);

// Like the access's read_at and write_at on `file`, with the same results;
// served from memory when `mapping` was made for `file` and covers the bytes
// (asking the access first when it watches mapped calls). A write that grows
// the file goes to the access.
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
// mapping.served): whether they may, which is while the access does not
// watch mapped calls.
inline bool file_map_in_place(const FileMapping& mapping) {
    return !mapping.watched;
}

// The mapped calls run inline when they can be served from memory and the
// access does not watch them: a tree walk makes thousands of them per operation.
namespace file_mapped {
long read_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, void* buffer,
               std::size_t count);
long write_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, const void* buffer,
                std::size_t count);
inline bool served(const FileMapping& mapping, HFILE file, std::uint64_t offset,
                   std::size_t count) {
    return mapping.file == file && offset <= mapping.served && count <= mapping.served - offset &&
           !mapping.watched;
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
    file_mapped::copy(buffer, mapping.base + offset, count);
    return static_cast<long>(count);
}

inline long file_map_write(FileMapping& mapping, HFILE file, std::uint64_t offset,
                           const void* buffer, std::size_t count) {
    if (!mapping.writable || !file_mapped::served(mapping, file, offset, count)) {
        return file_mapped::write_slow(mapping, file, offset, buffer, count);
    }
    file_mapped::copy(mapping.base + offset, buffer, count);
    return static_cast<long>(count);
}
