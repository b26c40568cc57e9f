// The open catalogue as the application sees it: what every command and
// dialog shares about it, alive from start to exit and not saved at exit.
//
// How the values tie together (the query dialog keeps them so):
//   - db_is_open is 1 exactly while db_relation is an open relation, and
//     db_path names it: "None" after Close; the query dialog's close box
//     closes the catalogue but leaves its name until the next Open or Close.
//   - current_album is the album last read from the catalogue, the engine's
//     current record at the time; record_position is its 1-based place in
//     the order of index_choice.
//   - album_on_screen is the album the query dialog's boxes show, as it was
//     read or written: while browsing passes over albums that fail the
//     filter it differs from current_album, and other programs may change
//     or delete it meanwhile. Update and Delete act on it (by its bytes) or
//     on nothing.
//   - record_count is the catalogue's count as last read from it; every
//     step of the query dialog reads it afresh, since other programs add and
//     delete too.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/album.h"
#include "engine/relation.h"

// A catalogue is open: drives which menu items are available.
extern std::int16_t db_is_open;
extern Relation* db_relation;  // the open catalogue, nullptr when none
// The name typed in the Open dialog; "None" while no catalogue is open. The
// main window shows it.
extern std::string db_path;
// db_path as it was when the open succeeded; the query dialog's caption.
extern std::string db_caption_name;

// The index that browsing, export and printing follow: IX_ALBUM or IX_ARTIST.
extern std::int16_t index_choice;

extern AlbumRecord current_album;  // the album most recently read
extern std::int32_t record_count;  // albums in the catalogue, as last read
// 1-based place of current_album in index order; also the printing loop's
// counter.
extern std::int32_t record_position;

// The album of the catalogue on the query dialog's screen.
struct AlbumOnScreen {
    bool shown = false;   // false: no album of the catalogue is on screen
    AlbumRecord album{};  // as it was read or written when it was put there
};
extern AlbumOnScreen album_on_screen;

// Reads the first album of index_choice into current_album (its status is not
// examined) and sets record_position to 1. REQUIRES: db_relation is open.
void reselect_first();
