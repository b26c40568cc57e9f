// Help for menu items: F1 over a highlighted item puts the main window into
// menu help mode, and the command that follows shows the item's help topic.
#pragma once

#include "platform/window.h"

// The help file's context number for a menu item, or 0 when it has none (the
// Help popup's own items). Setup Printer and Print share one topic, and so do
// the two CSV commands.
int menu_help_context(int command_id);

// Handles a WM_COMMAND that arrived in menu help mode: shows the item's topic
// instead of running it, or says that there is none. Clears the mode.
LRESULT menu_help(HWND window, WPARAM wparam, LPARAM lparam);
