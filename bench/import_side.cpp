/*
 * Benchmarks imports, repair, bulk loading and add_many's two linking methods, with SQLite doing
 * the same import loads for comparison. The input files are prepared once per case from one
 * fixed-seed album stream. Every timed run works on a fresh copy or a fresh file, so runs do not
 * affect each other. The first run's result is checked with check_relation_file. Heap figures are
 * the largest growth over all runs, each measured from a heap_peak_restart made just before the
 * timed step.
 */
#include "bench/import_side.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "archive/transfer/archive_transfer.h"
#include "bench/album_generator.h"
#include "bench/catalogue_files.h"
#include "bench/file_counts.h"
#include "bench/heap_peak.h"
#include "bench/sqlite_albums.h"
#include "bench/timing.h"
#include "catalogue/album.h"
#include "engine/add_many.h"
#include "engine/check.h"
#include "engine/repair.h"

namespace {

void copy_file(const std::string& from, const std::string& to) {
    // overwrite_existing lets each run replace the previous run's target.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

Relation* open_relation(const std::string& path) {
    Relation* relation = rel_open(path.c_str(), bench_files());
    if (relation == nullptr) bench_fail(path.c_str(), rel_message);
    return relation;
}

void expect_consistent(const std::string& path) {
    CheckResult check = check_relation_file(path.c_str());
    if (!check.consistent) bench_fail(path.c_str(), check.violation.c_str());
}

// The albums in title order, as Export by title writes them.
std::vector<AlbumRecord> in_title_order(std::vector<AlbumRecord> albums) {
    // A stable sort on the title bytes: albums with equal titles keep their generated order.
    std::stable_sort(albums.begin(), albums.end(), [](const AlbumRecord& a, const AlbumRecord& b) {
        return std::strcmp(a.album_title, b.album_title) < 0;
    });
    return albums;
}

// An archive of `albums`, written by export_albums in title order from a
// catalogue that holds them.
void write_title_archive(const std::string& archive, const std::vector<AlbumRecord>& albums,
                         const std::string& directory) {
    // A temporary catalogue that exists only to be exported; it is removed once the archive is
    // written.
    const std::string source = directory + "/archive_source.rel";
    create_catalogue_of(source, albums);
    Relation* relation = open_relation(source);
    FileReplacement replacement;
    HFILE file = file_open_replacement(archive.c_str(), replacement);
    if (file == HFILE_ERROR) bench_fail("cannot create", archive.c_str());
    ArchiveResult result = export_albums(relation, IX_ALBUM, file, archive, nullptr, bench_files());
    close_exported_archive(file, replacement, archive, result);
    if (!result.complete) bench_fail("export", result.error.c_str());
    rel_close(relation);
    std::remove(source.c_str());
}

void write_sqlite_table(const std::string& path, const std::vector<AlbumRecord>& albums) {
    sqlite3* db = create_database(path);
    insert_in_one_transaction(db, albums);
    sqlite_check(db, sqlite3_close(db), "close");
}

// One import into a copy of `base`, timed into `measurement`.
void import_once(const std::string& base, const std::string& archive, const ImportCase& scenario,
                 const std::string& target, Measurement& measurement, std::uint64_t& heap_peak) {
    copy_file(base, target);
    Relation* relation = open_relation(target);
    HFILE file = bench_files().open(archive.c_str(), OF_READ);
    if (file == HFILE_ERROR) bench_fail("cannot open", archive.c_str());
    // Restarting here keeps the catalogue open and the archive open out of the measured growth.
    heap_peak_restart();
    Timed timed(measurement, true);
    ArchiveResult result = import_albums(
        relation, file, archive, [](const char*) { return true; }, nullptr, bench_files());
    // Stopped with the number of albums added, so the figures are per imported album.
    timed.stop(scenario.added);
    heap_peak = std::max(heap_peak, heap_peak_growth());
    bench_files().close(file);
    // For 20,000 existing and 12,767 added, the catalogue must hold 32,767 albums afterwards.
    const auto total = static_cast<std::int32_t>(scenario.existing + scenario.added);
    if (!result.complete || rel_count(relation) != total)
        bench_fail("import", result.error.c_str());
    rel_close(relation);
}

// SQLite reads the same archive and inserts its albums in one transaction.
double sqlite_load_once(const std::string& base, const std::string& archive,
                        const ImportCase& scenario, const std::string& target,
                        std::uint64_t& heap_peak) {
    copy_file(base, target);
    sqlite3* db = open_database(target);
    // Resetting SQLite's high-water mark and subtracting its use before the load gives SQLite's
    // own growth, clamped at zero. The operator new growth is added to it, covering the archive
    // albums that are read in. The SQLite time includes reading the archive.
    sqlite3_memory_highwater(1);
    const std::int64_t used_before = sqlite3_memory_used();
    heap_peak_restart();
    Measurement measurement;
    Timed timed(measurement, false);
    insert_in_one_transaction(db, read_archive_albums(archive));
    timed.stop();
    const std::uint64_t sqlite_peak = static_cast<std::uint64_t>(
        std::max<std::int64_t>(0, sqlite3_memory_highwater(0) - used_before));
    heap_peak = std::max(heap_peak, sqlite_peak + heap_peak_growth());
    if (count_albums(db) != static_cast<std::int64_t>(scenario.existing + scenario.added)) {
        bench_fail("SQLite load", "wrong number of rows");
    }
    sqlite_check(db, sqlite3_close(db), "close");
    remove_database(target);
    return measurement.seconds;
}

}  // namespace

ImportFigures run_import_case(const ImportCase& scenario, int runs, std::uint64_t seed,
                              const std::string& directory) {
    // One stream is split: the first `existing` albums make the base files, and the rest make the
    // archive to import.
    std::vector<AlbumRecord> albums = generate_albums(seed, scenario.existing + scenario.added);
    const std::vector<AlbumRecord> before(albums.begin(), albums.begin() + scenario.existing);
    const std::vector<AlbumRecord> added(albums.begin() + scenario.existing, albums.end());
    const std::string tag =
        std::to_string(scenario.existing) + "_" + std::to_string(scenario.added);
    const std::string base = directory + "/import_base_" + tag + ".rel";
    const std::string base_db = directory + "/import_base_" + tag + ".db";
    const std::string archive = directory + "/import_" + tag + ".rla";
    create_catalogue_of(base, before);
    write_title_archive(archive, added, directory);
    write_sqlite_table(base_db, before);

    ImportFigures figures;
    figures.scenario = scenario;
    const std::string target = directory + "/import_target.rel";
    for (int run = 0; run < runs; ++run) {
        Measurement measurement;
        import_once(base, archive, scenario, target, measurement, figures.albumry.heap_peak);
        figures.albumry.seconds.push_back(measurement.seconds);
        // The first run also keeps its whole Measurement, with its counts, and checks the imported
        // catalogue's consistency.
        if (run == 0) {
            figures.albumry_calls = measurement;
            expect_consistent(target);
        }
        // SQLite loads alternate with the engine's imports, one of each per run. sqlite_load_once
        // removes its own target database.
        figures.sqlite.seconds.push_back(sqlite_load_once(
            base_db, archive, scenario, directory + "/import_target.db", figures.sqlite.heap_peak));
    }
    for (const std::string& path : {base, archive, target}) std::remove(path.c_str());
    remove_database(base_db);
    return figures;
}

// The base catalogue is built once, and each run repairs a fresh copy. A run passes only with
// RS_OK and exactly `size` records afterwards.
RunFigures run_repair(std::size_t size, int runs, std::uint64_t seed,
                      const std::string& directory) {
    const std::string base = directory + "/repair_base.rel";
    const std::string target = directory + "/repair_target.rel";
    create_catalogue_of(base, generate_albums(seed, size));
    RunFigures figures;
    for (int run = 0; run < runs; ++run) {
        copy_file(base, target);
        heap_peak_restart();
        Measurement measurement;
        Timed timed(measurement, false);
        // Forced: the new file still counts the users of the built-in image.
        RepairOutcome outcome = repair_relation_file(target.c_str(), true, bench_files());
        timed.stop();
        figures.heap_peak = std::max(figures.heap_peak, heap_peak_growth());
        if (outcome.status != RS_OK || outcome.records_after != size) {
            bench_fail("repair", rel_status_text(outcome.status));
        }
        if (run == 0) expect_consistent(target);
        figures.seconds.push_back(measurement.seconds);
    }
    std::remove(base.c_str());
    std::remove(target.c_str());
    return figures;
}

// Each run loads into a newly written empty catalogue.
RunFigures run_bulk_load(std::size_t size, int runs, std::uint64_t seed,
                         const std::string& directory) {
    const std::vector<AlbumRecord> albums = generate_albums(seed, size);
    const std::string target = directory + "/bulk_target.rel";
    RunFigures figures;
    for (int run = 0; run < runs; ++run) {
        create_catalogue(target);
        Relation* relation = open_relation(target);
        std::vector<AlbumRecord> loaded = albums;
        // Restarting after the copy keeps the copied array out of the measured growth.
        heap_peak_restart();
        Measurement measurement;
        Timed timed(measurement, false);
        int result = rel_add_many(relation, loaded.data(), static_cast<std::uint32_t>(size));
        timed.stop();
        figures.heap_peak = std::max(figures.heap_peak, heap_peak_growth());
        if (result != 0) bench_fail("rel_add_many", rel_message);
        rel_close(relation);
        if (run == 0) expect_consistent(target);
        figures.seconds.push_back(measurement.seconds);
    }
    std::remove(target.c_str());
    return figures;
}

// Times both linking methods for every pair of existing and added sizes, keeping the fastest of
// `runs` runs for each. added_sizes must not be empty.
std::vector<LinkingFigures> run_linking(const std::vector<std::size_t>& existing_sizes,
                                        const std::vector<std::size_t>& added_sizes, int runs,
                                        std::uint64_t seed, const std::string& directory) {
    const std::size_t most_added = *std::max_element(added_sizes.begin(), added_sizes.end());
    std::vector<LinkingFigures> table;
    const std::string base = directory + "/linking_base.rel";
    const std::string target = directory + "/linking_target.rel";
    for (std::size_t existing : existing_sizes) {
        // Generating existing plus the largest added size makes every added set a leading part of
        // the same extra albums.
        const std::vector<AlbumRecord> albums = generate_albums(seed, existing + most_added);
        create_catalogue_of(base, {albums.begin(), albums.begin() + existing});
        for (std::size_t added : added_sizes) {
            const std::vector<AlbumRecord> archive =
                in_title_order({albums.begin() + existing, albums.begin() + existing + added});
            // The two time fields start at zero, and the fifth field comes from link_one_at_a_time
            // for these sizes.
            LinkingFigures row{existing, added, 0, 0,
                               link_one_at_a_time(static_cast<std::uint32_t>(existing),
                                                  static_cast<std::uint32_t>(added))};
            for (Linking linking : {Linking::build_all, Linking::one_at_a_time}) {
                double& fastest =
                    linking == Linking::build_all ? row.build_seconds : row.each_seconds;
                for (int run = 0; run < runs; ++run) {
                    copy_file(base, target);
                    Relation* relation = open_relation(target);
                    std::vector<AlbumRecord> loaded = archive;
                    Measurement measurement;
                    Timed timed(measurement, false);
                    int result = add_many(relation, loaded.data(),
                                          static_cast<std::uint32_t>(added), linking);
                    timed.stop();
                    if (result != 0) bench_fail("rel_add_many", rel_message);
                    rel_close(relation);
                    // The first run sets the figure, and any later faster run replaces it.
                    if (run == 0 || measurement.seconds < fastest) fastest = measurement.seconds;
                }
            }
            table.push_back(row);
        }
    }
    std::remove(base.c_str());
    std::remove(target.c_str());
    return table;
}

// Leaves four files in `directory` and removes none of them: an archive of all 32,767 albums, a
// catalogue and an SQLite table of the first 20,000, and an archive of the remaining 12,767.
void write_process_files(std::uint64_t seed, const std::string& directory) {
    const std::vector<AlbumRecord> albums = generate_albums(seed, 32767);
    const std::vector<AlbumRecord> before(albums.begin(), albums.begin() + 20000);
    write_title_archive(directory + "/albums_32767.rla", albums, directory);
    create_catalogue_of(directory + "/base_20000.rel", before);
    write_sqlite_table(directory + "/base_20000.db", before);
    write_title_archive(directory + "/added_12767.rla", {albums.begin() + 20000, albums.end()},
                        directory);
}
