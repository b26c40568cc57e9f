// How code reaches its files: an object handed to whatever reads and writes
// them (the engine keeps the one a relation was opened with for as long as it
// is open). system_file_access() makes the system calls of file.h and
// file_lock.h. Tests and benchmarks wrap it (FileAccessWrapper) to fail, cut
// short, watch or count calls on the very paths users run, the mapped one
// (file_map.h) included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/file/file.h"
#include "platform/file/file_lock.h"

enum class FileCall { read, write };

class FileAccess {
  public:
    virtual ~FileAccess() = default;

    // As file_open, file_close, file_read_at, file_write_at and file_length.
    virtual HFILE open(const char* name, unsigned mode) = 0;
    virtual int close(HFILE file) = 0;
    virtual long read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) = 0;
    virtual long write_at(HFILE file, std::uint64_t offset, const void* buffer,
                          std::size_t count) = 0;
    virtual long long length(HFILE file) = 0;

    // As file_lock, file_try_lock, file_unlock and file_count_locks.
    virtual int lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
                     LockDeadline deadline) = 0;
    virtual int try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind) = 0;
    virtual int unlock(HFILE file, std::uint64_t offset, std::uint64_t length) = 0;
    virtual long count_locks(HFILE file, std::uint64_t offset, std::uint64_t length) = 0;

    // A mapping of a file was made, remade or dropped: a system call.
    virtual void mapping_changed() {}

    // Asked before each read or write that a mapping serves from memory, on
    // an access that watches_mapped(): the bytes to carry out (0 .. count;
    // fewer cuts the access short), or -1 to fail it as the system would.
    virtual long mapped(FileCall, std::size_t count) { return static_cast<long>(count); }

    // Whether mapped() is to be asked. The system's access does not ask it:
    // its mapped reads and writes are plain memory copies, made inline.
    bool watches_mapped() const { return watches_mapped_; }

  protected:
    explicit FileAccess(bool watches_mapped) : watches_mapped_(watches_mapped) {}

  private:
    bool watches_mapped_;
};

// The system calls themselves; one object for the whole process.
FileAccess& system_file_access();

// Forwards every call to `target`; a test or benchmark overrides what it
// fails, cuts short, watches or counts.
class FileAccessWrapper : public FileAccess {
  public:
    explicit FileAccessWrapper(FileAccess& target, bool watches_mapped)
        : FileAccess(watches_mapped), target_(target) {}

    HFILE open(const char* name, unsigned mode) override { return target_.open(name, mode); }
    int close(HFILE file) override { return target_.close(file); }
    long read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) override {
        return target_.read_at(file, offset, buffer, count);
    }
    long write_at(HFILE file, std::uint64_t offset, const void* buffer,
                  std::size_t count) override {
        return target_.write_at(file, offset, buffer, count);
    }
    long long length(HFILE file) override { return target_.length(file); }
    int lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
             LockDeadline deadline) override {
        return target_.lock(file, offset, length, kind, deadline);
    }
    int try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind) override {
        return target_.try_lock(file, offset, length, kind);
    }
    int unlock(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        return target_.unlock(file, offset, length);
    }
    long count_locks(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        return target_.count_locks(file, offset, length);
    }
    void mapping_changed() override { target_.mapping_changed(); }
    long mapped(FileCall call, std::size_t count) override { return target_.mapped(call, count); }

  private:
    FileAccess& target_;
};
