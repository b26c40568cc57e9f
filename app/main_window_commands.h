// The commands of the main window's menu, by menu item id (resources/menu_ids.h).
#pragma once

#include "platform/window.h"
#include "resources/menu_ids.h"

// Carries out one command with `window` (the main window) as the owner of
// what it shows. An unknown id does nothing.
void run_command(HWND window, int id);
