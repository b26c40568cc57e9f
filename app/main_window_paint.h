// The main window's picture: the logo bitmap with, over its light-grey panel,
// the open catalogue's name (db_path, "None" when none is open) and its album
// count (record_count), in blue.
#pragma once

#include <cstdint>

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

// Colour-table entries of a device-independent bitmap: the header's used-colours
// field when it is not 0, else what its depth gives (1: 2, 4: 16, 8: 256, 24 or
// any other: 0).
std::uint16_t dib_colour_count(const BitmapInfoHeader& header);

// The "Logo" bitmap and the palette made from its colour table; set by
// load_logo, released by release_logo.
extern std::uint16_t logo_colour_count;
extern HPALETTE logo_palette;

// On WM_CREATE: db_path becomes "None"; the logo is found and its palette made.
void load_logo(HWND window);
// On WM_DESTROY: deletes the palette and lets go of the logo.
void release_logo();
// On WM_PAINT: the logo at (0, 0), unscaled, then the two texts over it.
void paint_main_window(HWND window);
// Redraws the two texts on light grey after a catalogue has been opened or
// closed, blanking what was there.
void show_catalogue_status(HWND window);
