/*
 * Supplies the one process-wide FileAccess, which hands every call straight to the file.h and
 * file_lock.h functions. It is built with watches_mapped false, so mapped() is never asked for it,
 * and it keeps the base class's defaults for mapping_changed() and mapped().
 */
#include "platform/file/file_access.h"

namespace {

class SystemFileAccess final : public FileAccess {
  public:
    SystemFileAccess() : FileAccess(false) {}

    HFILE open(const char* name, unsigned mode) override { return file_open(name, mode); }
    int close(HFILE file) override { return file_close(file); }
    long read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) override {
        return file_read_at(file, offset, buffer, count);
    }
    long write_at(HFILE file, std::uint64_t offset, const void* buffer,
                  std::size_t count) override {
        return file_write_at(file, offset, buffer, count);
    }
    long long length(HFILE file) override { return file_length(file); }
    int lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
             LockDeadline deadline) override {
        return file_lock(file, offset, length, kind, deadline);
    }
    int try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind) override {
        return file_try_lock(file, offset, length, kind);
    }
    int unlock(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        return file_unlock(file, offset, length);
    }
    long count_locks(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        return file_count_locks(file, offset, length);
    }
};

}  // namespace

FileAccess& system_file_access() {
    // A function-local static is built once, on the first call, with thread-safe initialization,
    // and every caller gets the same object.
    static SystemFileAccess system;
    return system;
}
