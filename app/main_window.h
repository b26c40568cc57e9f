// The main window: its class, its creation at start and its procedure. It has
// no controls: it shows the logo with the open catalogue's name and album
// count, and carries the menu from which every command starts.
#pragma once

#include "platform/window.h"

LRESULT MAINWNDPROC(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);

// Makes the class "AYWClass" known. False when the system refuses it (for
// example because it is known already).
bool register_main_window_class();

// Creates the main window of class "AYWClass", records app_instance and
// main_window, shows it with `show_state` and paints it at once. nullptr when
// the window cannot be created.
HWND create_main_window(HINSTANCE instance, int show_state);
