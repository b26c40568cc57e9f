// The main window's commands around the current catalogue: Open Database,
// Close Database, and the close that Exit and the window's close box make
// before the main window goes. owner is the main window.
#pragma once

#include <string>

#include "platform/window.h"

// Runs the Open dialog; on success the catalogue counts as open (which
// enables the catalogue commands). A cancelled or failed open puts db_path
// back to "None", so that the main window never shows a name that is not open.
void open_database(HWND owner);

// Opens the catalogue `path`, a file named on the command line, as the Open
// dialog opens a name typed into it: the same steps and the same messages
// (E100 for a file that cannot be opened), owned by `owner`.
void open_database_file(HWND owner, const std::string& path);

// Closes the catalogue and shows "None" with 0 albums on the main window.
void close_database(HWND owner);

// Closes an open catalogue before the application ends, so that its user
// count in the file goes back; does nothing when none is open.
void close_database_at_exit(HWND owner);
