// Measuring one operation at a time: wall-clock time and, for Albumry, the
// system calls and file accesses of the file layer, summed over the timed
// stretches only.
#pragma once

#include <chrono>
#include <cstdint>

#include "bench/workload.h"

// System calls made through bench_files() so far (bench/file_counts.h).
std::uint64_t file_layer_calls();
// Reads and writes through bench_files() so far, mapped or not (counted in a
// CountingRun only): each is one link, balance byte, count or record read or written.
std::uint64_t file_layer_accesses();

class Timed {
  public:
    // Starts a timed stretch that adds to `measurement`.
    Timed(Measurement& measurement, bool count_calls);
    // Ends it, counting `operations` operations.
    void stop(std::uint64_t operations = 1);
    ~Timed();

  private:
    Measurement& measurement_;
    bool count_calls_;
    bool running_ = true;
    std::uint64_t calls_at_start_ = 0;
    std::uint64_t accesses_at_start_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// Stops the program with a message: a benchmark that went wrong has no figures.
[[noreturn]] void bench_fail(const char* what, const char* detail);
