// The main window's picture: the logo bitmap with, over its light-grey panel,
// the open catalogue's name and its album count (filedlg/catalogue_status.h).
#pragma once

#include <cstdint>

#include "platform/draw.h"
#include "platform/window.h"

// On WM_CREATE: db_path becomes "None"; the logo is found and its palette made.
void load_logo(HWND window);
// On WM_DESTROY: deletes the palette and lets go of the logo.
void release_logo();
// On WM_PAINT: the logo at (0, 0), unscaled, then the two texts over it.
void paint_main_window(HWND window);
