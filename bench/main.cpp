// albumry-bench: the album catalogue workload on Albumry's engine and on
// SQLite, side by side; the application's own commands on the same albums;
// and import and repair against SQLite's one-transaction load, printed as
// Markdown tables.
//
//   albumry-bench [--tables all|engine|app|import] [--sizes 1000,10000,100000]
//                 [--app-sizes 1000,10000,30000] [--engine both|albumry|sqlite]
//                 [--repeat R] [--repeat-large R] [--import-runs R]
//                 [--repair-sizes 100000] [--linking-existing 1000,10000,100000]
//                 [--linking-added 1,10,100,1000] [--seed S] [--dir DIRECTORY]
//   albumry-bench --process-files DIRECTORY [--seed S]
//
// --sizes are the engine table's catalogue sizes, --app-sizes the application
// table's (an archive holds at most 32,767 albums). Each size runs R times
// (--repeat, 3 by default), sizes above 10,000 --repeat-large times (1 by
// default: such a run takes minutes); per operation the fastest run is kept,
// the one least disturbed by other work on the machine. The import table runs
// each case --import-runs times (5) and shows medians. --process-files writes
// the archives, catalogue and database that scripts/bench-import times whole
// processes on, and does nothing else.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/transfer/archive_format.h"
#include "bench/album_generator.h"
#include "bench/albumry_side.h"
#include "bench/application_side.h"
#include "bench/catalogue_files.h"
#include "bench/file_counts.h"
#include "bench/import_side.h"
#include "bench/sqlite_side.h"
#include "bench/table.h"
#include "bench/timing.h"

namespace {

// Sizes above this run --repeat-large times.
constexpr std::size_t LARGE_SIZE = 10000;

struct Options {
    bool engine_table = true;
    bool application_table = true;
    bool import_table = true;
    int import_runs = 5;
    std::vector<std::size_t> repair_sizes = {100000};
    std::vector<std::size_t> linking_existing = {1000, 10000, 100000};
    std::vector<std::size_t> linking_added = {1, 10, 100, 1000};
    std::string process_files;
    std::vector<std::size_t> sizes = {1000, 10000, 100000};
    std::vector<std::size_t> application_sizes = {1000, 10000, 30000};
    bool albumry = true;
    bool sqlite = true;
    int repeat = 3;
    int repeat_large = 1;
    std::uint64_t seed = 1951;
    std::string directory;
};

std::vector<std::size_t> parse_sizes(const char* text) {
    std::vector<std::size_t> sizes;
    for (const char* at = text; *at != '\0';) {
        char* end = nullptr;
        unsigned long long size = std::strtoull(at, &end, 10);
        if (end == at || size == 0) bench_fail("--sizes", text);
        sizes.push_back(static_cast<std::size_t>(size));
        at = *end == ',' ? end + 1 : end;
        if (*end != ',' && *end != '\0') bench_fail("--sizes", text);
    }
    return sizes;
}

Options parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (i + 1 >= argc) bench_fail("missing value after", argv[i]);
        const char* value = argv[++i];
        if (option == "--tables") {
            const bool all = std::strcmp(value, "all") == 0;
            options.engine_table = all || std::strcmp(value, "engine") == 0;
            options.application_table = all || std::strcmp(value, "app") == 0;
            options.import_table = all || std::strcmp(value, "import") == 0;
            if (!options.engine_table && !options.application_table && !options.import_table) {
                bench_fail("--tables", value);
            }
        } else if (option == "--import-runs") {
            options.import_runs = std::atoi(value);
            if (options.import_runs < 1) bench_fail(option.c_str(), value);
        } else if (option == "--repair-sizes") {
            options.repair_sizes = parse_sizes(value);
        } else if (option == "--linking-existing") {
            options.linking_existing = parse_sizes(value);
        } else if (option == "--linking-added") {
            options.linking_added = parse_sizes(value);
        } else if (option == "--process-files") {
            options.process_files = value;
        } else if (option == "--sizes") {
            options.sizes = parse_sizes(value);
        } else if (option == "--app-sizes") {
            options.application_sizes = parse_sizes(value);
            for (std::size_t size : options.application_sizes) {
                if (size > static_cast<std::size_t>(ARCHIVE_MAX_ALBUMS)) {
                    bench_fail("more albums than an archive holds", value);
                }
            }
        } else if (option == "--engine") {
            options.albumry = std::strcmp(value, "sqlite") != 0;
            options.sqlite = std::strcmp(value, "albumry") != 0;
        } else if (option == "--repeat" || option == "--repeat-large") {
            int& repeat = option == "--repeat" ? options.repeat : options.repeat_large;
            repeat = std::atoi(value);
            if (repeat < 1) bench_fail(option.c_str(), value);
        } else if (option == "--seed") {
            options.seed = std::strtoull(value, nullptr, 10);
        } else if (option == "--dir") {
            options.directory = value;
        } else {
            bench_fail("unknown option", argv[i - 1]);
        }
    }
    return options;
}

std::string scratch_directory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "albumry-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) bench_fail("cannot make a directory", pattern.c_str());
    return pattern;
}

// Keeps the faster of the two measurements; true when that is the candidate.
bool keep_faster(Measurement& kept, const Measurement& candidate) {
    if (!candidate.ran) return false;
    if (kept.ran && candidate.micros_per_operation() >= kept.micros_per_operation()) return false;
    kept = candidate;
    return true;
}

// Keeps, per operation, the faster of the two measurements.
void keep_fastest(EngineResults& best, const EngineResults& run) {
    for (Operation operation : ALL_OPERATIONS) {
        if (keep_faster(best[operation], run[operation]) && operation == Operation::add) {
            best.add_stretches = run.add_stretches;
        }
    }
}

void keep_fastest(ApplicationResults& best, const ApplicationResults& run) {
    for (Command command : ALL_COMMANDS) keep_faster(best[command], run[command]);
    best.listing_pages = run.listing_pages;
}

// The accesses of a counting run (bench/file_counts.h) in place of those
// the timed runs could not count without slowing down.
void take_accesses(Measurement& kept, const Measurement& counted) {
    kept.accesses = counted.accesses;
}

void take_accesses(EngineResults& best, const EngineResults& counted) {
    for (Operation operation : ALL_OPERATIONS) take_accesses(best[operation], counted[operation]);
    for (std::size_t i = 0; i < best.add_stretches.size() && i < counted.add_stretches.size();
         ++i) {
        take_accesses(best.add_stretches[i].measurement, counted.add_stretches[i].measurement);
        best.add_stretches[i].most_accesses = counted.add_stretches[i].most_accesses;
    }
}

void take_accesses(ApplicationResults& best, const ApplicationResults& counted) {
    for (Command command : ALL_COMMANDS) take_accesses(best[command], counted[command]);
}

int runs_for(const Options& options, std::size_t size) {
    return size > LARGE_SIZE ? options.repeat_large : options.repeat;
}

void run_engine_table(const Options& options, const std::string& directory) {
    std::vector<SizeResults> results;
    for (std::size_t size : options.sizes) {
        Workload workload = make_workload(size, options.seed);
        SizeResults row;
        row.size = size;
        int runs = runs_for(options, size);
        for (int run = 0; run < runs; ++run) {
            if (options.albumry) keep_fastest(row.albumry, run_albumry(workload, directory));
            if (options.sqlite) keep_fastest(row.sqlite, run_sqlite(workload, directory));
            std::fprintf(stderr, "N = %zu, run %d of %d done\n", size, run + 1, runs);
        }
        if (options.albumry) {
            CountingRun counting;
            take_accesses(row.albumry, run_albumry(workload, directory));
        }
        results.push_back(row);
    }
    print_table(stdout, results);
    if (options.albumry) print_add_growth(stdout, results.back());
}

// The application's commands start from a catalogue of the same generated
// albums as the engine table's, made once per size.
void run_application_table(const Options& options, const std::string& directory) {
    std::vector<ApplicationSizeResults> results;
    for (std::size_t size : options.application_sizes) {
        std::string source = directory + "/source_" + std::to_string(size) + ".rel";
        create_catalogue_of(source, generate_albums(options.seed, size));
        ApplicationSizeResults row;
        row.size = size;
        int runs = runs_for(options, size);
        for (int run = 0; run < runs; ++run) {
            keep_fastest(row.application,
                         run_application(source, static_cast<std::int32_t>(size), directory));
            std::fprintf(stderr, "application, N = %zu, run %d of %d done\n", size, run + 1, runs);
        }
        {
            CountingRun counting;
            take_accesses(row.application,
                          run_application(source, static_cast<std::int32_t>(size), directory));
        }
        std::remove(source.c_str());
        results.push_back(row);
    }
    print_application_table(stdout, results);
}

void run_import_table(const Options& options, const std::string& directory) {
    std::vector<ImportFigures> imports;
    for (const ImportCase& scenario : IMPORT_CASES) {
        imports.push_back(run_import_case(scenario, options.import_runs, options.seed, directory));
        std::fprintf(stderr, "import of %zu into %zu done\n", scenario.added, scenario.existing);
    }
    print_import_table(stdout, imports);
    std::fflush(stdout);

    std::vector<SizedRuns> whole;
    for (std::size_t size : options.repair_sizes) {
        whole.push_back(
            {"repair", size, run_repair(size, options.import_runs, options.seed, directory)});
        whole.push_back({"rel_add_many into an empty catalogue", size,
                         run_bulk_load(size, options.import_runs, options.seed, directory)});
        std::fprintf(stderr, "repair and bulk load of %zu done\n", size);
    }
    print_sized_runs(stdout, whole);
    std::fflush(stdout);

    print_linking_table(stdout, run_linking(options.linking_existing, options.linking_added,
                                            options.repeat, options.seed, directory));
}

}  // namespace

int main(int argc, char** argv) {
    Options options = parse_options(argc, argv);
    if (!options.process_files.empty()) {
        write_process_files(options.seed, options.process_files);
        return 0;
    }
    bool own_directory = options.directory.empty();
    std::string directory = own_directory ? scratch_directory() : options.directory;

    print_heading(stdout);
    std::printf("Runs per size: %d (sizes above %zu: %d); each operation's fastest run is shown\n",
                options.repeat, LARGE_SIZE, options.repeat_large);
    print_load(stdout, "at the start");
    std::fflush(stdout);
    if (options.engine_table) run_engine_table(options, directory);
    std::fflush(stdout);
    if (options.application_table) run_application_table(options, directory);
    std::fflush(stdout);
    if (options.import_table) run_import_table(options, directory);
    print_load(stdout, "at the end");
    if (own_directory) std::filesystem::remove_all(directory);
    return 0;
}
