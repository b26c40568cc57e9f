// The album table in SQLite as the benchmark sets it up, as a desktop
// catalogue would use it: the ten album fields, seq as INTEGER PRIMARY KEY,
// indexes on title and artist, journal_mode=WAL, synchronous=OFF, prepared
// statements. Shared by albumry-bench and the loader albumry-sqlite-load.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/album.h"

// Every field, in the table's order, for SELECTs.
extern const char* const ALL_ALBUM_FIELDS;

// Ends the program with SQLite's message unless `result` is OK, DONE or ROW.
void sqlite_check(sqlite3* db, int result, const char* what);

// The database file and its WAL companions removed.
void remove_database(const std::string& path);
// An existing database opened with synchronous=OFF (a connection's setting).
sqlite3* open_database(const std::string& path);
// A new database with the album table and its indexes.
sqlite3* create_database(const std::string& path);

// A prepared statement, reset after every use.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind_text(int column, const char* text);
    void bind_int(int column, std::int64_t value);
    // Steps once; true when a row came back.
    bool step();
    void reset() { sqlite3_reset(statement_); }
    std::int64_t column_int(int column) const { return sqlite3_column_int64(statement_, column); }
    // The current row, all ten fields, as an album record.
    AlbumRecord album() const;

  private:
    void copy_text(int column, char* field, std::size_t size) const;

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// The INSERT of one album (seq given by SQLite), and binding an album to it.
extern const char* const INSERT_ALBUM;
void bind_album(Statement& insert, const AlbumRecord& album);

// Inserts `albums` in one transaction.
void insert_in_one_transaction(sqlite3* db, const std::vector<AlbumRecord>& albums);

// The albums of an archive file (archive/archive_format.h), read as Import
// reads them; ends the program when the file is not a whole archive.
std::vector<AlbumRecord> read_archive_albums(const std::string& archive);

// The rows of the album table.
std::int64_t count_albums(sqlite3* db);
