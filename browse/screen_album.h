// Which album of the catalogue the query dialog's boxes show. While browsing
// reads albums that fail the filter, or after an Add made the new album the
// engine's current record, the engine's current record and current_album are
// not the album the user sees; Add, Update and Delete call
// recall_album_on_screen first, so that what the user sees is what changes.
#pragma once

#include <cstdint>

// The album on screen, known by its serial number and by the value
// record_position had when it was put there.
struct AlbumOnScreen {
    bool shown = false;  // false: no album of the catalogue is on screen
    std::int32_t serial = 0;
    std::int32_t position = 0;
};
extern AlbumOnScreen album_on_screen;

// The engine's current record, at record_position, is now on screen.
void remember_album_on_screen(std::int32_t serial);
// Nothing of the catalogue is on screen (the dialog just started, or the boxes
// were emptied).
void forget_album_on_screen();

// Makes the album on screen the engine's current record and current_album
// again: walked back to by its position, or, should the positions have moved
// since (an Add or an Update that moved the album in the index, then a jump),
// looked up by its serial number from the first album on. False when no album
// of the catalogue is on screen.
bool recall_album_on_screen();
