// The benchmark's file access: the system's calls, counted. Its catalogues
// and archives are opened through bench_files(). While timing, it counts the
// system calls only, so that mapped reads and writes stay the inline memory
// copies users get; in a counting run (counting_accesses) it also watches
// every mapped read and write, which slows them, to count the accesses.
#pragma once

#include <cstdint>

#include "platform/file/file_access.h"

struct FileCounts {
    std::uint64_t system_calls = 0;  // opens, closes, reads, writes, lengths, locks, mappings
    std::uint64_t accesses = 0;      // reads and writes, mapped or not
};

// The access to open files with: the timing one, or the counting one inside
// a CountingRun.
FileAccess& bench_files();

// What bench_files() has counted so far.
FileCounts bench_file_counts();

// While it lives, bench_files() is the access that counts every access.
class CountingRun {
  public:
    CountingRun();
    ~CountingRun();
    CountingRun(const CountingRun&) = delete;
    CountingRun& operator=(const CountingRun&) = delete;
};
