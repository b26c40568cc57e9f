// Setup Printer and Print: the default printer's setup dialog, and the paged
// listing of the open catalogue in index_choice order. owner is the main window.
#pragma once

#include "platform/window.h"

void printer_setup(HWND owner);
void print_listing(HWND owner);
