/*
 * Runs the benchmark workload on the engine. It makes a fresh catalogue file from the empty image,
 * opens it once, and fills one Measurement of the EngineResults per phase. The phases must run in
 * this order: adds, two full browses that each expect exactly workload.size albums, keyed
 * look-ups, updates that rewrite the title list, open-count-close rounds on a second handle while
 * the first stays open, and deletes. The deletes use the updated titles to find each album and
 * must leave the catalogue empty. Any failed condition goes to bench_fail together with the
 * engine's rel_message.
 */
#include "bench/albumry_side.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bench/album_generator.h"
#include "bench/catalogue_files.h"
#include "bench/file_counts.h"
#include "bench/timing.h"
#include "engine/relation.h"

namespace {

// Reports `what` together with the engine's last rel_message whenever the condition is false.
void check(bool ok, const char* what) {
    if (!ok) bench_fail(what, rel_message);
}

// A search key with only the title set: every other field stays zero from value-initialisation,
// and put_album_text cuts the title to fit the field.
AlbumRecord title_key(const std::string& title) {
    AlbumRecord key{};
    put_album_text(key.album_title, sizeof key.album_title, title);
    return key;
}

// Adds every album, keeping apart the stretches 1..1,000, 1,001..10,000 and
// so on, whose cost per add shows how it grows with the catalogue.
void add_all(Relation* relation, const Workload& workload, Measurement& measurement,
             std::vector<AddStretch>& stretches) {
    // A new stretch starts at the first number past the last stretch, and its end is ten times the
    // previous end, capped at the workload size. For a size of 25,000 this gives 1..1,000,
    // 1,001..10,000 and 10,001..25,000.
    for (std::size_t number = 1; number <= workload.size; ++number) {
        if (stretches.empty() || number > stretches.back().last) {
            std::size_t last = stretches.empty() ? 1000 : stretches.back().last * 10;
            stretches.push_back({number, std::min(last, workload.size), {}, 0});
        }
        AddStretch& stretch = stretches.back();
        // A copy, so whatever rel_add writes through its writable pointer stays out of the
        // workload's albums.
        AlbumRecord album = workload.albums[number - 1];
        // The stretch's access count before this add. The difference afterwards is this one add's
        // accesses, and most_accesses keeps the worst single add in the stretch.
        std::uint64_t accesses_before = stretch.measurement.accesses;
        // Two timers run around the same call: one feeds the overall add figure and one feeds the
        // current stretch. The inner timer is stopped first.
        Timed whole(measurement, true);
        Timed timed(stretch.measurement, true);
        int result = rel_add(relation, &album);
        timed.stop();
        whole.stop();
        // Checked only after both timers stop, so the failure path is never timed.
        check(result == 0, "rel_add");
        stretch.most_accesses =
            std::max(stretch.most_accesses, stretch.measurement.accesses - accesses_before);
    }
}

// Browses a whole index with SEL_FIRST and then SEL_NEXT until the status is no longer RS_OK. The
// final failing call is timed as well. The run passes only if it ends in RS_NOT_FOUND after
// exactly workload.size albums.
void step_through(Relation* relation, int index, const Workload& workload,
                  Measurement& measurement) {
    AlbumRecord album{};
    std::size_t steps = 0;
    int status = RS_OK;
    for (int command = SEL_FIRST; status == RS_OK; command = SEL_NEXT) {
        Timed timed(measurement, true);
        status = rel_select(relation, index, &album, command, nullptr);
        timed.stop();
        if (status == RS_OK) ++steps;
    }
    check(status == RS_NOT_FOUND && steps == workload.size, "browsing");
}

// Each entry of look_ups is used directly as a zero-based index into albums. Only the title is
// compared afterwards, because an equal title may belong to a different album with the same title.
void look_up(Relation* relation, const Workload& workload, Measurement& measurement) {
    for (std::uint32_t number : workload.look_ups) {
        AlbumRecord key = title_key(workload.albums[number].album_title);
        AlbumRecord found{};
        Timed timed(measurement, true);
        int status = rel_select(relation, IX_ALBUM, &found, SEL_EQUAL, &key);
        timed.stop();
        check(status == RS_OK && std::strcmp(found.album_title, key.album_title) == 0,
              "keyed look-up");
    }
}

// The titles now in the catalogue, one per album number: an update or delete
// of album k acts on an album that has title k (equal titles are alike to the
// engine), so the titles stay exactly the multiset the catalogue holds.
std::vector<std::string> original_titles(const Workload& workload) {
    std::vector<std::string> titles;
    for (const AlbumRecord& album : workload.albums) titles.emplace_back(album.album_title);
    return titles;
}

// Makes an album with `title` current, untimed: the look-up has its own line.
AlbumRecord make_current(Relation* relation, const std::string& title) {
    // The SEL_EQUAL select leaves the found album current, which the following rel_update or
    // rel_delete acts on. Its cost stays out of the update and delete figures.
    AlbumRecord key = title_key(title);
    AlbumRecord album{};
    check(rel_select(relation, IX_ALBUM, &album, SEL_EQUAL, &key) == RS_OK, "finding an album");
    return album;
}

// The updates and new_titles entries are paired by position: entry i of updates gets title i of
// new_titles.
void update_titles(Relation* relation, const Workload& workload, std::vector<std::string>& titles,
                   Measurement& measurement) {
    for (std::size_t i = 0; i < workload.updates.size(); ++i) {
        std::uint32_t number = workload.updates[i];
        AlbumRecord album = make_current(relation, titles[number]);
        put_album_text(album.album_title, sizeof album.album_title, workload.new_titles[i]);
        Timed timed(measurement, true);
        int result = rel_update(relation, &album);
        timed.stop();
        check(result == 0, "rel_update");
        // The stored title is the cut-down form written into the field, not new_titles[i], so
        // later look-ups search for exactly what the catalogue holds.
        titles[number] = album.album_title;
    }
}

// Each rel_delete on IX_ALBUM removes the album that make_current has just made current. Deletes
// come last, after the titles have been updated.
void delete_all(Relation* relation, const Workload& workload,
                const std::vector<std::string>& titles, Measurement& measurement) {
    for (std::uint32_t number : workload.deletes) {
        make_current(relation, titles[number]);
        Timed timed(measurement, true);
        int result = rel_delete(relation, IX_ALBUM);
        timed.stop();
        check(result == 0, "rel_delete");
    }
    check(rel_count(relation) == 0, "the catalogue is empty after deleting every album");
}

// Each of the OPEN_ROUNDS rounds times the open, the count and the close together. A failed open
// gives -1 for both the count and the close result, so the check fails instead of using a null
// relation.
void open_count_close(const std::string& path, const Workload& workload, Measurement& measurement) {
    for (int round = 0; round < OPEN_ROUNDS; ++round) {
        Timed timed(measurement, true);
        Relation* relation = rel_open(path.c_str(), bench_files());
        std::int32_t count = relation != nullptr ? rel_count(relation) : -1;
        int closed = relation != nullptr ? rel_close(relation) : -1;
        timed.stop();
        check(count == static_cast<std::int32_t>(workload.size) && closed == 0,
              "open, count and close");
    }
}

}  // namespace

// The file name carries the workload size, and create_catalogue replaces any file already at that
// path.
EngineResults run_albumry(const Workload& workload, const std::string& directory) {
    EngineResults results;
    std::string path = directory + "/albums_" + std::to_string(workload.size) + ".rel";
    create_catalogue(path);
    Relation* relation = rel_open(path.c_str(), bench_files());
    check(relation != nullptr, "rel_open");

    add_all(relation, workload, results[Operation::add], results.add_stretches);
    step_through(relation, IX_ALBUM, workload, results[Operation::step_title]);
    step_through(relation, IX_ARTIST, workload, results[Operation::step_artist]);
    look_up(relation, workload, results[Operation::look_up]);
    std::vector<std::string> titles = original_titles(workload);
    update_titles(relation, workload, titles, results[Operation::update]);
    // Another user keeps the catalogue open meanwhile, as in the SQLite run.
    open_count_close(path, workload, results[Operation::open_count_close]);
    // The deletes run on the first handle, which stayed open through the open-count-close rounds.
    delete_all(relation, workload, titles, results[Operation::remove]);

    check(rel_close(relation) == 0, "rel_close");
    std::remove(path.c_str());
    return results;
}
