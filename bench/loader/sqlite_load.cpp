// albumry-sqlite-load ARCHIVE.rla DATABASE.db: SQLite's side of the
// whole-process import timings. Reads the archive as Import does and inserts
// its albums in one transaction into the album table of DATABASE.db, made
// first when the file does not exist (bench/sqlite_albums.h).
#include <cstdio>
#include <filesystem>

#include "bench/sqlite_albums.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: albumry-sqlite-load ARCHIVE.rla DATABASE.db\n");
        return 2;
    }
    const std::string database = argv[2];
    sqlite3* db =
        std::filesystem::exists(database) ? open_database(database) : create_database(database);
    const std::vector<AlbumRecord> albums = read_archive_albums(argv[1]);
    insert_in_one_transaction(db, albums);
    std::printf("%lld albums in %s\n", static_cast<long long>(count_albums(db)), argv[2]);
    sqlite_check(db, sqlite3_close(db), "close");
    return 0;
}
