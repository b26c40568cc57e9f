/*
 * Turns the POSIX descriptor calls into handle-based file access. file_open maps mode bits to open
 * flags and refuses files without positions, and the positioned read and write loops repeat pread
 * or pwrite until the count is done, the data ends or an error stops them. file_open_replacement
 * fills a FileReplacement that must be passed, with the same handle, to file_finish_replacement.
 * An empty scratch means the handle writes the target in place, and finishing then only closes it.
 */
#include "platform/file/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

HFILE file_open(const char* name, unsigned mode) {
    if (name == nullptr || name[0] == '\0') return HFILE_ERROR;
    // No descriptor is opened here, so a success returns 0 rather than a usable handle.
    if (mode & OF_EXIST) {
        struct stat status;
        return ::stat(name, &status) == 0 ? 0 : HFILE_ERROR;
    }
    int flags = O_CLOEXEC;
    // Only bits 0-1 choose the access, and the unused value 3 falls to read-only, like OF_READ.
    switch (mode & 0x3) {
        case OF_WRITE:
            flags |= O_WRONLY;
            break;
        case OF_READWRITE:
            flags |= O_RDWR;
            break;
        default:
            flags |= O_RDONLY;
            break;
    }
    if (mode & OF_CREATE) flags |= O_CREAT | O_TRUNC;
    // Not blocking, so that opening a FIFO never waits for another program.
    int fd = ::open(name, flags | O_NONBLOCK, 0666);
    if (fd < 0) return HFILE_ERROR;
    struct stat info {};
    // Reads and writes go to positions, which directories, FIFOs and sockets have none of.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) ||
        S_ISSOCK(info.st_mode)) {
        // The reason is taken before close, because close may change errno; when fstat fails, info
        // stays zeroed and the reason is EINVAL.
        const int reason = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = reason;
        return HFILE_ERROR;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

long file_read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        // Each round asks only for what is left, at the matching position: with count 100 and a
        // first pread of 60, the next asks for 40 at offset + 60.
        ssize_t n = ::pread(file, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // An error after some progress reports the bytes already read; -1 only when nothing was
        // read.
        if (n < 0) return done > 0 ? static_cast<long>(done) : -1;
        // End of file: the result is then less than count.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long file_write_at(HFILE file, std::uint64_t offset, const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::pwrite(file, bytes + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A pwrite that writes nothing ends the loop as a failure, so it cannot spin for ever.
        if (n <= 0) return done > 0 ? static_cast<long>(done) : -1;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

long long file_length(HFILE file) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return -1;
    return static_cast<long long>(info.st_size);
}

bool file_is_same(HFILE file, const char* name) {
    struct stat open_file {};
    struct stat named {};
    if (::fstat(file, &open_file) != 0 || ::stat(name, &named) != 0) return false;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

int file_close(HFILE file) {
    return ::close(file) == 0 ? 0 : -1;
}

HFILE file_open_replacement(const char* name, FileReplacement& replacement) {
    // Cleared first, so no name or scratch from an earlier use survives a failure.
    replacement = {};
    if (name == nullptr || name[0] == '\0') {
        errno = ENOENT;
        return HFILE_ERROR;
    }
    std::string target = name;
    struct stat existing {};
    if (::stat(name, &existing) == 0) {
        if (!S_ISREG(existing.st_mode)) return file_open(name, OF_CREATE | OF_WRITE);
        // Through a link, the file it leads to is replaced and the link kept.
        if (char* real = ::realpath(name, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    // Names run "<target>.part-<pid>-0", "-1" and so on; only EEXIST moves to the next attempt,
    // and after 100 taken names the open fails.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string scratch =
            target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes sure a leftover or concurrent scratch file is never reused.
        int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            replacement = {std::move(target), std::move(scratch)};
            return fd;
        }
        if (errno != EEXIST) break;
    }
    return HFILE_ERROR;
}

namespace {

// Removes the scratch file of an unfinished replacement, keeping errno.
void discard_scratch(FileReplacement& replacement) {
    const int reason = errno;
    if (!replacement.scratch.empty()) ::unlink(replacement.scratch.c_str());
    replacement.scratch.clear();
    errno = reason;
}

}  // namespace

int file_finish_replacement(HFILE file, FileReplacement& replacement, bool complete) {
    errno = 0;
    // A failed close discards the scratch even when complete, so the name keeps its old content.
    if (file_close(file) != 0) {
        discard_scratch(replacement);
        return -1;
    }
    if (!complete) {
        discard_scratch(replacement);
        return 0;
    }
    if (replacement.scratch.empty()) return 0;
    // The scratch sits beside the target, so rename puts the new content in place in one step; if
    // it fails, the scratch is removed.
    if (::rename(replacement.scratch.c_str(), replacement.name.c_str()) != 0) {
        discard_scratch(replacement);
        return -1;
    }
    replacement.scratch.clear();
    return 0;
}
