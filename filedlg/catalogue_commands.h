// The main window's commands around the current catalogue: Open Database,
// Close Database, and the close that Exit and the window's close box make
// before the main window goes. owner is the main window.
#pragma once

#include "platform/window.h"

// Runs the Open dialog; on success the catalogue counts as open (which
// enables the catalogue commands). A cancelled or failed open puts db_path
// back to "None", so that the main window never shows a name that is not open.
void open_database(HWND owner);

// Closes the catalogue and shows "None" with 0 albums on the main window.
void close_database(HWND owner);

// Closes an open catalogue before the application ends, so that its user
// count in the file goes back; does nothing when none is open.
void close_database_at_exit(HWND owner);
