// The open catalogue's name (db_path, "None" when none is open) and its album
// count (record_count), drawn in blue over the light-grey panel of the main
// window's logo. The main window draws them after every paint; Open and Close
// redraw them at once.
#pragma once

#include <cstddef>

#include "platform/draw.h"
#include "platform/window.h"

// Where the two texts go, in client pixels.
constexpr int NAME_Y = 270;
constexpr int COUNT_X = 465;
constexpr int COUNT_Y = 295;
// The name is centred about x 422, two pixels per character.
constexpr int name_x(std::size_t name_length) {
    return 422 - 2 * static_cast<int>(name_length);
}

constexpr COLORREF STATUS_TEXT_COLOUR = RGB(0, 0, 255);
// Behind the texts when they are redrawn between paints.
constexpr COLORREF STATUS_BACKGROUND = RGB(200, 200, 200);

// Draws the two texts with `dc`'s background mode as it is.
void draw_catalogue_status(HDC dc);

// Redraws the two texts on light grey after a catalogue has been opened or
// closed, blanking what was there.
void show_catalogue_status(HWND window);
