/*
 * Wraps POSIX open, pread, pwrite, fstat, close and one-byte fcntl locks, counting each call in a
 * process-wide tally and letting a test hook shorten or fail reads and writes. allowed_count asks
 * the hook how many bytes a read or write may move; the positioned calls then loop until that many
 * have moved, the file ends, or an error occurs.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

FileCallCounts call_counts;
FileFaultHook fault_hook;

// Asks the test seam how much of a call to carry out; -1 fails it.
long allowed_count(FileCall call, std::size_t count) {
    // Without a hook the full count is allowed; a hook asking for more than count is held to
    // count, and any negative answer fails the call.
    if (!fault_hook) return static_cast<long>(count);
    long allowed = fault_hook(call, count);
    if (allowed > static_cast<long>(count)) allowed = static_cast<long>(count);
    return allowed;
}

int lock_region(HFILE file, std::uint64_t offset, short type) {
    ++call_counts.locks;
    struct flock region {};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = static_cast<off_t>(offset);
    region.l_len = 1;
    int result;
    do {
        // F_OFD_SETLKW waits until the byte is free; a signal that interrupts the wait restarts
        // it.
        result = fcntl(file, F_OFD_SETLKW, &region);
    } while (result == -1 && errno == EINTR);
    return result == 0 ? 0 : -1;
}

}  // namespace

HFILE file_open(const char* name, unsigned mode) {
    if (name == nullptr || name[0] == '\0') return HFILE_ERROR;
    ++call_counts.opens;
    if (mode & OF_EXIST) {
        int probe = ::open(name, O_RDONLY | O_CLOEXEC);
        if (probe < 0) return HFILE_ERROR;
        ::close(probe);
        return 0;
    }
    int flags = O_CLOEXEC;
    switch (mode & 0x3) {
        case OF_WRITE: flags |= O_WRONLY; break;
        case OF_READWRITE: flags |= O_RDWR; break;
        // Access value 3 falls to read-only.
        default: flags |= O_RDONLY; break;
    }
    if (mode & OF_CREATE) flags |= O_CREAT | O_TRUNC;
    int fd = ::open(name, flags, 0666);
    if (fd < 0) return HFILE_ERROR;
    struct stat info {};
    ++call_counts.stats;
    // A directory can be opened read-only, so it is refused only after fstat.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return HFILE_ERROR;
    }
    return fd;
}

long file_read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) {
    ++call_counts.reads;
    long allowed = allowed_count(FileCall::read, count);
    if (allowed < 0) return -1;
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(allowed)) {
        ssize_t n = ::pread(file, bytes + done, static_cast<std::size_t>(allowed) - done,
                            static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // Bytes already read are reported in place of a later error; -1 only when none were read.
        if (n < 0) return done > 0 ? static_cast<long>(done) : -1;
        // End of file stops the loop, so a short count is returned.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long file_write_at(HFILE file, std::uint64_t offset, const void* buffer, std::size_t count) {
    ++call_counts.writes;
    long allowed = allowed_count(FileCall::write, count);
    if (allowed < 0) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(allowed)) {
        ssize_t n = ::pwrite(file, bytes + done, static_cast<std::size_t>(allowed) - done,
                             static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A write that moves zero bytes counts as an error, so the loop cannot spin.
        if (n <= 0) return done > 0 ? static_cast<long>(done) : -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long long file_length(HFILE file) {
    ++call_counts.stats;
    struct stat info {};
    if (::fstat(file, &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

int file_close(HFILE file) {
    ++call_counts.closes;
    return ::close(file) == 0 ? 0 : -1;
}

int file_lock_byte(HFILE file, std::uint64_t offset) { return lock_region(file, offset, F_WRLCK); }

int file_unlock_byte(HFILE file, std::uint64_t offset) {
    return lock_region(file, offset, F_UNLCK);
}

FileCallCounts file_call_counts() { return call_counts; }

void file_reset_call_counts() { call_counts = FileCallCounts{}; }

void file_set_fault_hook(FileFaultHook hook) { fault_hook = std::move(hook); }
