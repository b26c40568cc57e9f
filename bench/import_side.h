// Import and repair, the work a user waits for: Albumry's import
// (import_albums, the code behind the Import command and albumry-tool import)
// against SQLite loading the same archive into the same table in one
// transaction; repair and the engine's bulk load of a whole catalogue; and
// the two ways the engine can link a load into a catalogue that has records,
// from which its rule (link_one_at_a_time) is fitted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/workload.h"

struct ImportCase {
    std::size_t existing = 0;  // albums in the catalogue, and rows in the table, before
    std::size_t added = 0;     // albums in the archive, in title order as Export writes them
};

inline constexpr std::array IMPORT_CASES = {
    ImportCase{0, 1000},
    ImportCase{0, 10000},
    ImportCase{0, 32767},
    ImportCase{20000, 12767},
};

// Wall-clock seconds of each run, and the most heap held at once in any run.
struct RunFigures {
    std::vector<double> seconds;
    std::uint64_t heap_peak = 0;
};

struct ImportFigures {
    ImportCase scenario;
    RunFigures albumry;         // heap: operator new (the albums read, the engine's arrays)
    RunFigures sqlite;          // heap: SQLite's high-water mark and the albums read
    Measurement albumry_calls;  // system calls and accesses of one run
};

// Both sides read the archive file inside the timed stretch; each run starts
// from a fresh copy of the catalogue (or database) of `existing` albums.
ImportFigures run_import_case(const ImportCase& scenario, int runs, std::uint64_t seed,
                              const std::string& directory);

// repair_relation_file of a catalogue of `size` generated albums.
RunFigures run_repair(std::size_t size, int runs, std::uint64_t seed, const std::string& directory);

// rel_add_many of `size` generated albums into an empty catalogue: the
// engine's part of an import, at sizes beyond what an archive holds.
RunFigures run_bulk_load(std::size_t size, int runs, std::uint64_t seed,
                         const std::string& directory);

// One load of `added` albums in title order into a catalogue of `existing`,
// linked both ways; the fastest of `runs` each.
struct LinkingFigures {
    std::size_t existing = 0;
    std::size_t added = 0;
    double build_seconds = 0;      // Linking::build_all
    double each_seconds = 0;       // Linking::one_at_a_time
    bool rule_links_each = false;  // what link_one_at_a_time chooses
};
std::vector<LinkingFigures> run_linking(const std::vector<std::size_t>& existing_sizes,
                                        const std::vector<std::size_t>& added_sizes, int runs,
                                        std::uint64_t seed, const std::string& directory);

// The files for timing whole processes (scripts/bench-import): in
// `directory`, albums_32767.rla (the first 32,767 generated albums, title
// order), base_20000.rel and base_20000.db (the first 20,000) and
// added_12767.rla (the other 12,767, title order).
void write_process_files(std::uint64_t seed, const std::string& directory);
