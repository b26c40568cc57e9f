// Mapped access, and what keeps it safe:
//   - A file that another program shortens under a mapping would end this
//     process with SIGBUS at the next access past its new end. A SIGBUS
//     handler turns such a fault inside a mapping of this layer into a page
//     of zeros in place of the lost one and marks the mapping broken; the
//     access goes on, reads zeros, and the caller learns from
//     file_map_broken that the operation read nothing trustworthy.
//   - Shared mappings are coherent between processes of one machine only. A
//     file on a network filesystem (NFS, SMB, ...) is never mapped: every
//     access there is a positioned read or write, which the callers' locks
//     keep coherent between machines. ALBUMRY_FILE_ACCESS=positioned forces
//     that way for any file, so that it can be tested on a local one.
#include "platform/file/file_map.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// Address space mapped beyond the length, so that a growing file is remapped
// only now and then.
constexpr std::uint64_t MINIMUM_RESERVE = 1u << 20;

// The mappings the SIGBUS handler may repair. Changed only outside the
// handler, which runs on the thread that faulted and only reads the table.
constexpr int MAX_GUARDED = 256;
struct Guarded {
    unsigned char* base = nullptr;
    std::uint64_t reserved = 0;
    FileMapping* mapping = nullptr;
};
Guarded guarded[MAX_GUARDED];
struct sigaction bus_action_before {};
std::uintptr_t page_mask = 0;

void on_bus_error(int, siginfo_t* info, void*) {
    auto* address = static_cast<unsigned char*>(info->si_addr);
    for (Guarded& entry : guarded) {
        if (entry.base == nullptr || address < entry.base ||
            address >= entry.base + entry.reserved) {
            continue;
        }
        void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & page_mask);
        void* zeros = ::mmap(page, ~page_mask + 1, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros == MAP_FAILED) break;
        entry.mapping->broken = 1;
        return;
    }
    // Not a mapping of this layer: the fault is handled as it was before.
    sigaction(SIGBUS, &bus_action_before, nullptr);
}

void install_bus_handler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        page_mask = ~(static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE)) - 1);
        struct sigaction action {};
        action.sa_sigaction = on_bus_error;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        sigaction(SIGBUS, &action, &bus_action_before);
    });
}

bool guard(FileMapping& mapping) {
    install_bus_handler();
    for (Guarded& entry : guarded) {
        if (entry.base == nullptr) {
            entry = {mapping.base, mapping.reserved, &mapping};
            return true;
        }
    }
    return false;
}

void unguard(const FileMapping& mapping) {
    for (Guarded& entry : guarded) {
        if (entry.mapping == &mapping) entry = {};
    }
}

// Filesystems whose shared mappings other machines do not see.
bool on_network_filesystem(HFILE file) {
    constexpr long NETWORK[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x5346414F,  // AFS
        0x73757245,  // Coda
        0x01021997,  // 9P
        0x00C36400,  // Ceph
        0x65735546,  // FUSE (sshfs and others)
    };
    struct statfs info {};
    if (::fstatfs(file, &info) != 0) return true;  // unknown: the safe way
    for (long type : NETWORK) {
        if (static_cast<long>(info.f_type) == type) return true;
    }
    return false;
}

bool positioned_access_forced() {
    static const bool forced = [] {
        const char* access = std::getenv("ALBUMRY_FILE_ACCESS");
        return access != nullptr && std::strcmp(access, "positioned") == 0;
    }();
    return forced;
}

void update_served(FileMapping& mapping) {
    mapping.served = mapping.base != nullptr ? std::min(mapping.length, mapping.reserved) : 0;
}

FileAccess& access_of(const FileMapping& mapping) {
    return mapping.access != nullptr ? *mapping.access : system_file_access();
}

void unmap(FileMapping& mapping) {
    if (mapping.base == nullptr) return;
    access_of(mapping).mapping_changed();
    unguard(mapping);
    ::munmap(mapping.base, mapping.reserved);
    mapping.base = nullptr;
    mapping.reserved = 0;
    update_served(mapping);
}

// Maps at least `length` bytes; on failure nothing stays mapped.
void map_room(FileMapping& mapping, std::uint64_t length) {
    std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::uint64_t room = std::max(length * 2, MINIMUM_RESERVE);
    room = (room + page - 1) / page * page;
    unmap(mapping);
    access_of(mapping).mapping_changed();
    int protection = PROT_READ | (mapping.writable ? PROT_WRITE : 0);
    void* base = ::mmap(nullptr, room, protection, MAP_SHARED, mapping.file, 0);
    if (base == MAP_FAILED) return;
    mapping.base = static_cast<unsigned char*>(base);
    mapping.reserved = room;
    // A mapping the handler could not repair is not used.
    if (!guard(mapping)) unmap(mapping);
}

// What a watching access allows of a mapped call: at most `count` bytes.
long allowance(FileAccess& access, FileCall call, std::size_t count) {
    const long allowed = access.mapped(call, count);
    return allowed > static_cast<long>(count) ? static_cast<long>(count) : allowed;
}

}  // namespace

namespace file_mapped {

long read_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, void* buffer,
               std::size_t count) {
    FileAccess& access = access_of(mapping);
    if (mapping.file != file || offset > mapping.served || count > mapping.served - offset) {
        return access.read_at(file, offset, buffer, count);
    }
    const long allowed = allowance(access, FileCall::read, count);
    if (allowed < 0) return -1;
    std::memcpy(buffer, mapping.base + offset, static_cast<std::size_t>(allowed));
    return allowed;
}

long write_slow(FileMapping& mapping, HFILE file, std::uint64_t offset, const void* buffer,
                std::size_t count) {
    FileAccess& access = access_of(mapping);
    if (!mapping.writable || mapping.file != file || offset > mapping.served ||
        count > mapping.served - offset) {
        long put = access.write_at(file, offset, buffer, count);
        // Bytes the system has just added to the file can be served from memory from now on.
        if (put > 0 && mapping.file == file) {
            mapping.length = std::max(mapping.length, offset + static_cast<std::uint64_t>(put));
            update_served(mapping);
        }
        return put;
    }
    const long allowed = allowance(access, FileCall::write, count);
    if (allowed < 0) return -1;
    std::memcpy(mapping.base + offset, buffer, static_cast<std::size_t>(allowed));
    return allowed;
}

}  // namespace file_mapped

long long file_map_refresh(FileMapping& mapping, FileAccess& access, HFILE file) {
    if (mapping.file != file || mapping.access != &access || mapping.broken) {
        unmap(mapping);
        mapping.file = file;
        mapping.access = &access;
        mapping.watched = access.watches_mapped();
        mapping.broken = 0;
        int flags = ::fcntl(file, F_GETFL);
        mapping.writable = flags != -1 && (flags & O_ACCMODE) == O_RDWR;
        mapping.positioned = positioned_access_forced() || on_network_filesystem(file);
    }
    long long length = access.length(file);
    mapping.length = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    if (!mapping.positioned && mapping.length > mapping.reserved) {
        map_room(mapping, mapping.length);
    }
    update_served(mapping);
    return length;
}

void file_map_release(FileMapping& mapping) {
    unmap(mapping);
    mapping = FileMapping{};
}
