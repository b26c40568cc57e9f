/*
 * Provides two counting wrappers over the system file access. One leaves mapped access unwatched
 * for timing, and the other watches it. A file-scope pointer chooses which one bench_files hands
 * out, and CountingRun switches it to the watching one for its lifetime. Each wrapper keeps its
 * own counts, which only ever grow, so bench_file_counts reports the current wrapper's totals
 * since the program started.
 */
#include "bench/file_counts.h"

namespace {

class CountingFileAccess final : public FileAccessWrapper {
  public:
    // The flag goes straight to the base wrapper, which decides whether mapped reads and writes
    // are watched.
    explicit CountingFileAccess(bool watches_mapped)
        : FileAccessWrapper(system_file_access(), watches_mapped) {}

    HFILE open(const char* name, unsigned mode) override {
        ++counts.system_calls;
        return FileAccessWrapper::open(name, mode);
    }
    int close(HFILE file) override {
        ++counts.system_calls;
        return FileAccessWrapper::close(file);
    }
    // A read or write counts as both a system call and an access. The other calls count only as
    // system calls.
    long read_at(HFILE file, std::uint64_t offset, void* buffer, std::size_t count) override {
        ++counts.system_calls;
        ++counts.accesses;
        return FileAccessWrapper::read_at(file, offset, buffer, count);
    }
    long write_at(HFILE file, std::uint64_t offset, const void* buffer,
                  std::size_t count) override {
        ++counts.system_calls;
        ++counts.accesses;
        return FileAccessWrapper::write_at(file, offset, buffer, count);
    }
    long long length(HFILE file) override {
        ++counts.system_calls;
        return FileAccessWrapper::length(file);
    }
    int lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind,
             LockDeadline deadline) override {
        ++counts.system_calls;
        return FileAccessWrapper::lock(file, offset, length, kind, deadline);
    }
    int try_lock(HFILE file, std::uint64_t offset, std::uint64_t length, LockKind kind) override {
        ++counts.system_calls;
        return FileAccessWrapper::try_lock(file, offset, length, kind);
    }
    int unlock(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        ++counts.system_calls;
        return FileAccessWrapper::unlock(file, offset, length);
    }
    long count_locks(HFILE file, std::uint64_t offset, std::uint64_t length) override {
        ++counts.system_calls;
        return FileAccessWrapper::count_locks(file, offset, length);
    }
    // A change of mapping is counted as one system call.
    void mapping_changed() override { ++counts.system_calls; }
    // Each watched mapped read or write counts as one access and reports the whole `count` as
    // done.
    long mapped(FileCall, std::size_t count) override {
        ++counts.accesses;
        return static_cast<long>(count);
    }

    FileCounts counts;
};

// timing_files is what bench_files hands out outside any CountingRun.
CountingFileAccess timing_files(false);
CountingFileAccess counting_files(true);
CountingFileAccess* current = &timing_files;

}  // namespace

FileAccess& bench_files() {
    return *current;
}

FileCounts bench_file_counts() {
    return current->counts;
}

CountingRun::CountingRun() {
    current = &counting_files;
}

CountingRun::~CountingRun() {
    current = &timing_files;
}
