// The open catalogue's name (db_path, "None" when none is open) and its album
// count (record_count), drawn in blue over the light-grey panel of the main
// window's logo. The main window draws them after every paint; Open and Close
// redraw them at once.
//
// Both texts keep inside the panel, each in a cell of its own: a name too
// wide for its cell is elided in the middle (the whole name is the cell's
// tooltip), and a redraw erases each cell whole before drawing in it, so that
// nothing of a longer name or count stays behind whatever the font.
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
// The part of the panel the texts keep within, left to right.
constexpr int PANEL_TEXT_LEFT = 372;
constexpr int PANEL_TEXT_RIGHT = 536;

// The cells of the two texts: a line of the window's font from their y.
Rect name_cell();
Rect count_cell();

constexpr COLORREF STATUS_TEXT_COLOUR = RGB(0, 0, 255);
// Behind the texts when they are redrawn between paints.
constexpr COLORREF STATUS_BACKGROUND = RGB(200, 200, 200);

// Draws the two texts on `window` through `dc`, with `dc`'s background mode
// as it is.
void draw_catalogue_status(HWND window, HDC dc);

// Redraws the two texts on light grey after a catalogue has been opened or
// closed, erasing their cells first.
void show_catalogue_status(HWND window);
