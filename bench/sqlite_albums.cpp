/*
 * Gives the benchmark its SQLite side of the album table: making or opening a database file, a
 * prepared-statement wrapper that binds and reads an AlbumRecord's fields, the one-transaction
 * insert, and reading an archive's albums as Import reads them. create_database clears any earlier
 * file and its side files, then runs the schema; open_database alone suits a file that already
 * holds the table. Every SQLite call goes through sqlite_check, so any failure ends the benchmark
 * rather than returning.
 */
#include "bench/sqlite_albums.h"

#include <cstdio>
#include <cstring>

#include "archive/transfer/archive_format.h"
#include "bench/timing.h"
#include "platform/file/file.h"

namespace {

// WAL mode is set in the same script as the table and stays with the file. The seq column is
// INTEGER PRIMARY KEY, so it is the rowid.
constexpr const char* SCHEMA =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE albums(seq INTEGER PRIMARY KEY, title TEXT NOT NULL, artist TEXT NOT NULL,"
    " record_ref TEXT, label TEXT, comments TEXT, release_date INTEGER, num_tracks INTEGER,"
    " record_media INTEGER, style INTEGER);"
    "CREATE INDEX ix_album ON albums(title);"
    "CREATE INDEX ix_artist ON albums(artist);";

}  // namespace

// Its order matches the column indices 0 to 9 that Statement::album reads.
const char* const ALL_ALBUM_FIELDS =
    "seq, title, artist, record_ref, label, comments, release_date, num_tracks, record_media, "
    "style";

// Leaves out seq so SQLite assigns each row's key; parameters 1 to 9 follow bind_album's order.
const char* const INSERT_ALBUM =
    "INSERT INTO albums(title, artist, record_ref, label, comments, release_date, num_tracks,"
    " record_media, style) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)";

// SQLITE_DONE and SQLITE_ROW count as success so that step results pass through; with no
// connection the message comes from the result code alone.
void sqlite_check(sqlite3* db, int result, const char* what) {
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        bench_fail(what, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    }
}

// The WAL, shared-memory and journal files go too, so a new database cannot pick up one left by an
// earlier run; a file that is not there is simply skipped.
void remove_database(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::remove((path + suffix).c_str());
    }
}

sqlite3* open_database(const std::string& path) {
    sqlite3* db = nullptr;
    int result =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite_check(db, result, "sqlite3_open_v2");
    // synchronous belongs to the connection, not to the file.
    sqlite_check(db, sqlite3_exec(db, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr),
                 "PRAGMA synchronous");
    return db;
}

// The removal comes first, or CREATE TABLE would fail on a file that already has the table and end
// the run.
sqlite3* create_database(const std::string& path) {
    remove_database(path);
    sqlite3* db = open_database(path);
    sqlite_check(db, sqlite3_exec(db, SCHEMA, nullptr, nullptr, nullptr), "creating the table");
    return db;
}

// PERSISTENT marks the statement for many runs, as the insert gets one per album; the SQL text
// doubles as the failure message.
Statement::Statement(sqlite3* db, const std::string& sql) : db_(db) {
    sqlite_check(
        db,
        sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr),
        sql.c_str());
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

// With SQLITE_STATIC the text is not copied, so the caller's buffer must stay as it is until the
// statement has stepped.
void Statement::bind_text(int column, const char* text) {
    sqlite_check(db_, sqlite3_bind_text(statement_, column, text, -1, SQLITE_STATIC), "bind");
}

void Statement::bind_int(int column, std::int64_t value) {
    sqlite_check(db_, sqlite3_bind_int64(statement_, column, value), "bind");
}

// True while a row is ready, false once the statement is done.
bool Statement::step() {
    int result = sqlite3_step(statement_);
    sqlite_check(db_, result, "sqlite3_step");
    return result == SQLITE_ROW;
}

AlbumRecord Statement::album() const {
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

// The field is zeroed first and at most size - 1 bytes copied, so it always ends in a NUL: with
// size 5, "Abbey" becomes "Abbe". A NULL column leaves it empty.
void Statement::copy_text(int column, char* field, std::size_t size) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    std::memset(field, 0, size);
    if (text != nullptr) std::strncpy(field, text, size - 1);
}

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

// One BEGIN and COMMIT around every insert gives a single commit for the whole load; reset after
// each step lets the same statement run again with all nine values bound anew.
void insert_in_one_transaction(sqlite3* db, const std::vector<AlbumRecord>& albums) {
    Statement insert(db, INSERT_ALBUM);
    sqlite_check(db, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), "BEGIN");
    for (const AlbumRecord& album : albums) {
        bind_album(insert, album);
        insert.step();
        insert.reset();
    }
    sqlite_check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "COMMIT");
}

std::vector<AlbumRecord> read_archive_albums(const std::string& archive) {
    HFILE file = file_open(archive.c_str(), OF_READ);
    if (file == HFILE_ERROR) bench_fail("cannot open", archive.c_str());
    ArchiveHeaderBlock block{};
    file_read_at(file, 0, block.data(), block.size());
    const ArchiveHeader header = parse_archive_header(block);
    // Three numbers must have been parsed and the magic must match before the count is trusted.
    if (header.numbers_read != 3 || header.magic != ARCHIVE_MAGIC) {
        bench_fail("not an archive", archive.c_str());
    }
    std::vector<AlbumRecord> albums(header.count);
    const std::size_t bytes = albums.size() * sizeof(AlbumRecord);
    // The records lie directly after the header; a short read ends the run.
    if (file_read_at(file, ARCHIVE_HEADER_SIZE, albums.data(), bytes) != static_cast<long>(bytes)) {
        bench_fail("the archive ends too soon", archive.c_str());
    }
    file_close(file);
    return albums;
}

std::int64_t count_albums(sqlite3* db) {
    Statement select(db, "SELECT count(*) FROM albums");
    return select.step() ? select.column_int(0) : -1;
}
