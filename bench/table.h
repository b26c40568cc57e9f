// The tables the benchmark prints, as Markdown so that they can be pasted
// into bench/RESULTS.md unchanged.
#pragma once

#include <cstdio>
#include <vector>

#include "bench/application_side.h"
#include "bench/import_side.h"
#include "bench/workload.h"

struct SizeResults {
    std::size_t size = 0;
    EngineResults albumry;
    EngineResults sqlite;
};

struct ApplicationSizeResults {
    std::size_t size = 0;
    ApplicationResults application;
};

// A few lines on the machine, the date and the load, for the table's heading.
void print_heading(std::FILE* out);

// One row per operation and size: microseconds per operation for both
// engines, their ratio, Albumry's system calls per operation, and the growth
// of each engine's time per operation from the smallest size to this one.
void print_table(std::FILE* out, const std::vector<SizeResults>& results);

// One row per command and size: microseconds per album, the whole command's
// milliseconds, the growth of the time per album from the smallest size, the
// printed listing's time per page, and system calls and file accesses per album.
void print_application_table(std::FILE* out, const std::vector<ApplicationSizeResults>& results);

// Albumry's cost of one add by stretch of the largest run: reads and writes
// per add (mean and most), and time per add.
void print_add_growth(std::FILE* out, const SizeResults& largest);

// The load average now, for the lines before and after the run.
void print_load(std::FILE* out, const char* when);

// One row per import case: the median time of Albumry's import and of
// SQLite's one-transaction load, their ratio, Albumry's system calls per
// album, and the heap peaks: Albumry's in all and per catalogue album beyond
// the archive's own bytes, SQLite's in all.
void print_import_table(std::FILE* out, const std::vector<ImportFigures>& figures);

// Whole-catalogue work at one size (repair, the engine's bulk load): median
// and fastest time, heap peak in all and per album.
struct SizedRuns {
    const char* work = "";
    std::size_t size = 0;
    RunFigures figures;
};
void print_sized_runs(std::FILE* out, const std::vector<SizedRuns>& rows);

// Both ways of linking a load into a catalogue with records, the cheaper one
// and the one the engine's rule chooses.
void print_linking_table(std::FILE* out, const std::vector<LinkingFigures>& rows);
