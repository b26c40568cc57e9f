// The one table the benchmark prints, as Markdown so that it can be pasted
// into bench/RESULTS.md unchanged.
#pragma once

#include <cstdio>
#include <vector>

#include "bench/workload.h"

struct SizeResults {
    std::size_t size = 0;
    EngineResults albumry;
    EngineResults sqlite;
};

// A few lines on the machine, the date and the load, for the table's heading.
void print_heading(std::FILE* out);

// One row per operation and size: microseconds per operation for both
// engines, their ratio, Albumry's system calls per operation, and the growth
// of each engine's time per operation from the smallest size to this one.
void print_table(std::FILE* out, const std::vector<SizeResults>& results);

// Albumry's cost of one add by stretch of the largest run: reads and writes
// per add (mean and most), and time per add.
void print_add_growth(std::FILE* out, const SizeResults& largest);

// The load average now, for the lines before and after the run.
void print_load(std::FILE* out, const char* when);
