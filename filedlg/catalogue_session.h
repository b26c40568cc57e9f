// Opening and closing the current catalogue: the link between the application
// state and the storage engine. Both report failures to the user themselves;
// the open flag (db_is_open) is their callers' bookkeeping.
#pragma once

#include "catalogue/album.h"
#include "platform/window.h"

// Opens the catalogue named in db_path into db_relation, sets record_count and
// reads the first album by index_choice into current_album (emptied when there
// is none); record_position 1, filter off. Returns 0, or 1 after telling the
// user (E100: the engine could not open it; E102: it is not an album
// catalogue; E101: the first album could not be read). After E101 and E102 the
// relation is closed again so that its user count goes back.
int open_catalogue(HWND owner);

// open_catalogue, and on success what a successful Open shows of it: db_path
// becomes the query dialog's caption name (db_caption_name) and the main
// window shows the name and the album count. Returns as open_catalogue.
int open_and_show_catalogue(HWND owner);

// Closes db_relation; an engine failure is shown but the catalogue counts as
// closed either way (db_relation becomes none).
void close_catalogue(HWND owner);

// Empties an album: every text field "", every number 0.
void clear_album(AlbumRecord& record);
