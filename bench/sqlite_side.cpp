#include "bench/sqlite_side.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "bench/album_generator.h"
#include "bench/timing.h"

namespace {

constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE albums(seq INTEGER PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL,"
    " record_ref TEXT, label TEXT, comments TEXT, release_date INTEGER, num_tracks INTEGER,"
    " record_media INTEGER, style INTEGER);"
    "CREATE INDEX ix_album ON albums(title);"
    "CREATE INDEX ix_artist ON albums(artist);";

constexpr const char* ALL_FIELDS =
    "seq, title, artist, record_ref, label, comments, release_date, num_tracks, record_media, "
    "style";

void check(sqlite3* db, int result, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        bench_fail(what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    }
}

void remove_database(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::remove((path + suffix).c_str());
    }
}

sqlite3* open_database(const std::string& path) {
    sqlite3* db = nullptr;
    int result =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    check(db, result, "sqlite3_open_v2");
    // synchronous belongs to the connection, not to the file.
    check(db, sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr),
          "PRAGMA synchronous");
    return db;
}

sqlite3* create_database(const std::string& path) {
    remove_database(path);
    sqlite3* db = open_database(path);
    check(db, sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr), "creating the table");
    return db;
}

// A prepared statement, reset after every use.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        check(db,
              sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_,
                                 nullptr),
              sql.c_str());
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind_text(int column, const char* text) {
        check(db_, sqlite3_bind_text(statement_, column, text, -1, SQLITE_STATIC), "bind");
    }
    void bind_int(int column, std::int64_t value) {
        check(db_, sqlite3_bind_int64(statement_, column, value), "bind");
    }
    // Steps once; true when a row came back.
    bool step() {
        int result = sqlite3_step(statement_);
        check(db_, result, "sqlite3_step");
        return result == SQLITE_ROW;
    }
    void reset() { sqlite3_reset(statement_); }
    std::int64_t column_int(int column) const { return sqlite3_column_int64(statement_, column); }

    // The current row, all ten fields, as an album record.
    AlbumRecord album() const {
        AlbumRecord album{};
        album.seq_num = sqlite3_column_int(statement_, 0);
        copy_text(1, album.album_title, sizeof album.album_title);
        copy_text(2, album.artist, sizeof album.artist);
        copy_text(3, album.record_ref, sizeof album.record_ref);
        copy_text(4, album.label, sizeof album.label);
        copy_text(5, album.comments, sizeof album.comments);
        album.release_date = static_cast<std::int16_t>(sqlite3_column_int(statement_, 6));
        album.num_tracks = static_cast<std::int16_t>(sqlite3_column_int(statement_, 7));
        album.record_media = static_cast<std::int16_t>(sqlite3_column_int(statement_, 8));
        album.style = static_cast<std::int16_t>(sqlite3_column_int(statement_, 9));
        return album;
    }

  private:
    void copy_text(int column, char* field, std::size_t size) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        std::memset(field, 0, size);
        if (text != nullptr) std::strncpy(field, text, size - 1);
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

void bind_album(Statement& insert, const AlbumRecord& album) {
    insert.bind_text(1, album.album_title);
    insert.bind_text(2, album.artist);
    insert.bind_text(3, album.record_ref);
    insert.bind_text(4, album.label);
    insert.bind_text(5, album.comments);
    insert.bind_int(6, album.release_date);
    insert.bind_int(7, album.num_tracks);
    insert.bind_int(8, album.record_media);
    insert.bind_int(9, album.style);
}

constexpr const char* INSERT =
    "INSERT INTO albums(title, artist, record_ref, label, comments, release_date, num_tracks,"
    " record_media, style) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

void add_all(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement insert(db, INSERT);
    for (const AlbumRecord& album : workload.albums) {
        Timed timed(measurement, false);
        bind_album(insert, album);
        insert.step();
        insert.reset();
    }
}

void add_in_one_transaction(const Workload& workload, const std::string& path,
                            Measurement& measurement) {
    sqlite3* db = create_database(path);
    {
        Statement insert(db, INSERT);
        Timed timed(measurement, false);
        check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "BEGIN");
        for (const AlbumRecord& album : workload.albums) {
            bind_album(insert, album);
            insert.step();
            insert.reset();
        }
        check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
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
    std::string select = std::string("SELECT ") + ALL_FIELDS + " FROM albums";
    Statement first(db, select + order);
    Statement next(db, select + " WHERE (" + key + ", seq) > (?1, ?2)" + order);
    bool by_title = std::strcmp(key, "title") == 0;
    AlbumRecord album{};
    std::size_t steps = 0;
    bool found = true;
    for (Statement* statement = &first; found; statement = &next) {
        Timed timed(measurement, false);
        if (statement == &next) {
            statement->bind_text(1, by_title ? album.album_title : album.artist);
            statement->bind_int(2, album.seq_num);
        }
        found = statement->step();
        if (found) album = statement->album();
        statement->reset();
        timed.stop();
        if (found) ++steps;
    }
    if (steps != workload.size) bench_fail("SQLite browsing", "wrong number of rows");
}

void look_up(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement select(db, std::string("SELECT ") + ALL_FIELDS +
                             " FROM albums WHERE title = ?1 ORDER BY seq LIMIT 1");
    for (std::uint32_t number : workload.look_ups) {
        const char* title = workload.albums[number].album_title;
        Timed timed(measurement, false);
        select.bind_text(1, title);
        bool found = select.step();
        AlbumRecord album = found ? select.album() : AlbumRecord{};
        select.reset();
        timed.stop();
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
        update.bind_int(2, workload.updates[i] + 1);
        update.step();
        update.reset();
        timed.stop();
        if (sqlite3_changes(db) != 1) bench_fail("SQLite update", "no row changed");
    }
}

void delete_all(sqlite3* db, const Workload& workload, Measurement& measurement) {
    Statement remove(db, "DELETE FROM albums WHERE seq = ?1");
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
    for (int round = 0; round < OPEN_ROUNDS; ++round) {
        Timed timed(measurement, false);
        sqlite3* db = nullptr;
        check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), "open");
        sqlite3_int64 count = -1;
        {
            Statement select(db, "SELECT count(*) FROM albums");
            if (select.step()) count = select.column_int(0);
        }
        check(db, sqlite3_close(db), "close");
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
    sqlite3* db = create_database(path);
    add_all(db, workload, results[Operation::add]);
    step_through(db, "title", workload, results[Operation::step_title]);
    step_through(db, "artist", workload, results[Operation::step_artist]);
    look_up(db, workload, results[Operation::look_up]);
    update_titles(db, workload, results[Operation::update]);
    // The main connection stays open, so closing the others never checkpoints.
    open_count_close(path, workload, results[Operation::open_count_close]);
    delete_all(db, workload, results[Operation::remove]);
    check(db, sqlite3_close(db), "close");
    remove_database(path);
    return results;
}
