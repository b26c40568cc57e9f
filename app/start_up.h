// Starting Albumry and running it until the main window goes.
#pragma once

#include "platform/window.h"

// Enrols with the 3-D look and makes the window class known (first instance
// only), creates and shows the main window, finds the help file, opens
// `catalogue_file` when one is given (nullptr: none) as the Open command
// would, and runs the message loop. Returns the exit code: 0, also when the
// class or the window cannot be made.
int albumry_main(HINSTANCE instance, HINSTANCE previous_instance, const char* catalogue_file,
                 int show_state);
