/*
 * Implements Timed, which adds wall-clock time and, when asked, file-layer counter deltas to a
 * Measurement, one stretch at a time. The constructor reads the counters before reading the clock,
 * and stop reads the clock before the counters, so the counter reads fall outside the timed
 * interval. running_ makes stop idempotent, so an explicit stop and the destructor's own stop
 * never count one stretch twice.
 */
#include "bench/timing.h"

#include <cstdio>
#include <cstdlib>

#include "bench/file_counts.h"

std::uint64_t file_layer_calls() {
    return bench_file_counts().system_calls;
}

std::uint64_t file_layer_accesses() {
    return bench_file_counts().accesses;
}

Timed::Timed(Measurement& measurement, bool count_calls)
    : measurement_(measurement), count_calls_(count_calls) {
    measurement_.ran = true;
    // Set at each start, so the last stretch decides whether the counters are shown for this
    // measurement.
    measurement_.calls_counted = count_calls;
    if (count_calls_) {
        calls_at_start_ = file_layer_calls();
        accesses_at_start_ = file_layer_accesses();
    }
    start_ = std::chrono::steady_clock::now();
}

void Timed::stop(std::uint64_t operations) {
    if (!running_) return;
    auto end = std::chrono::steady_clock::now();
    // Cleared before the sums are updated, so any later stop, including the destructor's, returns
    // at once.
    running_ = false;
    measurement_.seconds += std::chrono::duration<double>(end - start_).count();
    measurement_.operations += operations;
    if (count_calls_) {
        measurement_.system_calls += file_layer_calls() - calls_at_start_;
        measurement_.accesses += file_layer_accesses() - accesses_at_start_;
    }
}

Timed::~Timed() {
    stop();
}

void bench_fail(const char* what, const char* detail) {
    std::fprintf(stderr, "albumry-bench: %s: %s\n", what, detail);
    std::exit(1);
}
