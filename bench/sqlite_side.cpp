/*
 * Runs the benchmark workload against SQLite through the prepared-statement wrapper and table
 * helpers of sqlite_albums.h, adding each measured figure to the EngineResults slot of its
 * operation. run_sqlite first times a one-transaction load on a throwaway file. It then fills a
 * second file one album per statement and runs the reads, updates, reopenings and deletes on it in
 * a fixed order. Each helper checks what SQLite returned and stops the program through bench_fail
 * when a row is missing or a count is wrong, so a finished run has no silently wrong figures.
 */
#include "bench/sqlite_side.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "bench/album_generator.h"
#include "bench/sqlite_albums.h"
#include "bench/timing.h"

namespace {

void add_all(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement insert(db, INSERT_ALBUM);
    for (const AlbumRecord& album : workload.albums) {
        // The Timed object is never stopped by hand here: its destructor stops it at the end of
        // each iteration, counting one operation for the bind, step and reset of one album.
        Timed timed(measurement, false);
        bind_album(insert, album);
        insert.step();
        insert.reset();
    }
}

void add_in_one_transaction(const Workload& workload, const std::string& path,
                            Measurement& measurement) {
    // A database of its own, so that this load starts from an empty table and leaves nothing
    // behind for the per-statement adds.
    sqlite3* db = create_database(path);
    {
        Timed timed(measurement, false);
        insert_in_one_transaction(db, workload.albums);
        // One timed stretch covers the whole transaction but counts workload.size operations, so
        // micros_per_operation gives the time per album.
        timed.stop(workload.size);
    }
    sqlite3_close(db);
    remove_database(path);
}

// One row per statement: the first row, then each next one after the (key,
// seq) pair of the row before, like SEL_FIRST and SEL_NEXT.
void step_through(sqlite3* db, const char* key, const Workload& workload,
                  Measurement& measurement) {
    std::string order = std::string(" ORDER BY ") + key + ", seq LIMIT 1";
    std::string select = std::string("SELECT ") + ALL_ALBUM_FIELDS + " FROM albums";
    Statement first(db, select + order);
    Statement next(db, select + " WHERE (" + key + ", seq) > (?1, ?2)" + order);
    bool by_title = std::strcmp(key, "title") == 0;
    AlbumRecord album{};
    std::size_t steps = 0;
    bool found = true;
    // The first pass uses the unbound first-row query and every later pass uses the keyset query.
    // The loop ends on the pass whose step returns no row; that empty step is timed as well and
    // counts as one operation, so the measurement holds N + 1 operations.
    for (Statement* statement = &first; found; statement = &next) {
        Timed timed(measurement, false);
        if (statement == &next) {
            // Binds the previous row's key and seq: after a row titled "Blue" with seq 5, the next
            // row is the least one with a title above "Blue", or titled "Blue" with a seq above 5,
            // so equal keys are neither skipped nor repeated.
            statement->bind_text(1, by_title ? album.album_title : album.artist);
            statement->bind_int(2, album.seq_num);
        }
        found = statement->step();
        if (found) album = statement->album();
        statement->reset();
        timed.stop();
        if (found) ++steps;
    }
    // Each row stepped over must be one album, so the count has to equal the workload size
    // exactly.
    if (steps != workload.size) bench_fail("SQLite browsing", "wrong number of rows");
}

void look_up(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement select(db, std::string("SELECT ") + ALL_ALBUM_FIELDS +
                             " FROM albums WHERE title = ?1 ORDER BY seq LIMIT 1");
    for (std::uint32_t number : workload.look_ups) {
        const char* title = workload.albums[number].album_title;
        Timed timed(measurement, false);
        select.bind_text(1, title);
        bool found = select.step();
        AlbumRecord album = found ? select.album() : AlbumRecord{};
        select.reset();
        timed.stop();
        // The check runs after timed.stop, so comparing titles is not part of the measured time.
        if (!found || std::strcmp(album.album_title, title) != 0) {
            bench_fail("SQLite look-up", title);
        }
    }
}

void update_titles(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement update(db, "UPDATE albums SET title = ?1 WHERE seq = ?2");
    for (std::size_t i = 0; i < workload.updates.size(); ++i) {
        Timed timed(measurement, false);
        update.bind_text(1, workload.new_titles[i].c_str());
        // The table was empty before the adds and took them in workload order, so album k got
        // rowid k + 1 from SQLite; the same mapping is used by the deletes.
        update.bind_int(2, workload.updates[i] + 1);
        update.step();
        update.reset();
        timed.stop();
        // sqlite3_changes reports the rows changed by the UPDATE just stepped; anything other than
        // one means the seq did not name an existing row.
        if (sqlite3_changes(db) != 1) bench_fail("SQLite update", "no row changed");
    }
}

void delete_all(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement remove(db, "DELETE FROM albums WHERE seq = ?1");
    // deletes holds each album number once, so after this loop the table is empty.
    for (std::uint32_t number : workload.deletes) {
        Timed timed(measurement, false);
        remove.bind_int(1, number + 1);
        remove.step();
        remove.reset();
        timed.stop();
        if (sqlite3_changes(db) != 1) bench_fail("SQLite delete", "no row deleted");
    }
}

void open_count_close(const std::string& path, const Workload& workload, Measurement& measurement) {
    // Each round times a complete cycle of opening a fresh connection, counting and closing it.
    for (int round = 0; round < OPEN_ROUNDS; ++round) {
        Timed timed(measurement, false);
        sqlite3* db = nullptr;
        // Opened read-write without the create flag, so the file must already exist; this
        // connection does not get the synchronous=OFF setting that open_database gives.
        sqlite_check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                     "open");
        sqlite3_int64 count = -1;
        {
            Statement select(db, "SELECT count(*) FROM albums");
            if (select.step()) count = select.column_int(0);
        }
        sqlite_check(db, sqlite3_close(db), "close");
        timed.stop();
        if (count != static_cast<sqlite3_int64>(workload.size)) {
            bench_fail("SQLite count", "wrong count");
        }
    }
}

}  // namespace

EngineResults run_sqlite(const Workload& workload, const std::string& directory) {
    EngineResults results;
    std::string base = directory + "/albums_" + std::to_string(workload.size);
    add_in_one_transaction(workload, base + "_one_transaction.db",
                           results[Operation::add_one_transaction]);

    std::string path = base + ".db";
    // The remaining operations share this one file in an order they rely on: the adds fill it, the
    // browsing, look-ups and updates need every album still present, the counting expects exactly
    // workload.size rows, and the deletes, which empty it, come last.
    sqlite3* db = create_database(path);
    add_all(db, workload, results[Operation::add]);
    step_through(db, "title", workload, results[Operation::step_title]);
    step_through(db, "artist", workload, results[Operation::step_artist]);
    look_up(db, workload, results[Operation::look_up]);
    update_titles(db, workload, results[Operation::update]);
    // The main connection stays open, so closing the others never checkpoints.
    open_count_close(path, workload, results[Operation::open_count_close]);
    delete_all(db, workload, results[Operation::remove]);
    sqlite_check(db, sqlite3_close(db), "close");
    remove_database(path);
    return results;
}
