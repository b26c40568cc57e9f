// The running program itself: its instance and main window, the help file,
// the menu help mode, the main window's picture, the message buffer and the
// cursors. Alive from start to exit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/draw.h"
#include "platform/file/file_access.h"
#include "platform/window.h"

extern HINSTANCE app_instance;
extern HWND main_window;            // owner of every dialog and message box
extern std::string help_file_path;  // albumry.hlp beside the program, else PREFIX/share/albumry/

// How the commands reach catalogue and archive files: the system's calls,
// unless a test put a wrapper here to watch or fail them. Never null.
extern FileAccess* file_access;

// F1 was pressed over a highlighted menu item: the next command shows its help
// instead of running.
extern std::int16_t menu_help_mode;

// The "Logo" bitmap's colour count and the palette made from its colour
// table; set by load_logo, released by release_logo.
extern std::uint16_t logo_colour_count;
extern HPALETTE logo_palette;

// Where message-box texts are put together.
extern std::string message_buffer;

// Shown while a long operation runs (the wait cursor, so the pointer never
// vanishes); the cursor it replaced is kept in saved_cursor meanwhile.
extern HCURSOR busy_cursor;
extern HCURSOR saved_cursor;
