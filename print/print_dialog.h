// The print dialog shown while the listing prints, and the abort procedure
// that keeps it answering the user while the printer takes each page.
#pragma once

#include <cstdint>

#include "platform/printer.h"
#include "platform/window.h"
#include "resources/progress_ids.h"

// Asks the print dialog to show print_page.
constexpr unsigned WM_SHOW_PRINT_PAGE = WM_USER + 1;

// Template "PrintStop". Any command (Abort, or Enter and Escape) sets
// print_abort; the dialog stays until the listing destroys it.
LRESULT PRINTSTOPDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
// Handles waiting messages until the user aborts or none is left; answers 1
// to go on printing, 0 once print_abort is set.
int PRINTABORT(HDC dc, int code);
