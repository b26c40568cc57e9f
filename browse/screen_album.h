// Which album of the catalogue the query dialog's boxes show. While browsing
// reads albums that fail the filter, the engine's current record and
// current_album are not the album the user sees; and other programs may
// change or delete that album while it is on screen. Update and Delete
// therefore find the album on screen again by its bytes as it was shown
// (rel_find_record): they act on exactly that album, or on nothing.
#pragma once

#include "appstate/catalogue_state.h"
#include "catalogue/album.h"
#include "platform/window.h"

// `album`, as read from or written to the catalogue, is now on screen.
void remember_album_on_screen(const AlbumRecord& album);
// Nothing of the catalogue is on screen (the dialog just started, or the
// boxes were emptied).
void forget_album_on_screen();

// Makes the album on screen the engine's current record and current_album
// again, with record_position its exact place. RS_OK; RS_NO_CURRENT when no
// album of the catalogue is on screen; RS_NOT_FOUND when another program has
// changed or deleted it since; or the engine's failure.
int recall_album_on_screen();

// After another program changed or deleted the album on screen: shows it as
// it now stands, or, when it is gone, the album that now follows its place
// (or the nearest one that passes the filter). True when it still exists.
bool show_album_as_it_stands(HWND dialog);

// Shows current_album, or when it fails the filter the nearest album that
// passes; with none, empties the boxes.
void show_nearest_passing_album(HWND dialog);
