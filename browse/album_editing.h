// Add, Update and Delete of the query dialog: the boxes collected into an
// album, the engine call, and what the user is told.
#pragma once

#include "catalogue/album.h"
#include "platform/window.h"

// Fills `album` from the boxes; style and media are the pending choices when
// set (which uses them up), else current_album's, and so is seq_num. Then
// refreshes the scroll bar and selects the title, as show_album does.
void collect_album(HWND dialog, AlbumRecord& album);

// Stores the boxes as a new album. 1 when stored, else 0 (the user was told).
int add_album(HWND dialog);
// Rewrites the album on screen with the boxes. 1 when rewritten, else 0.
int update_album(HWND dialog);
// Asks, then deletes the album on screen and shows the one the engine makes
// current, or the nearest that passes the filter.
void delete_album(HWND dialog);
