// Query Database: runs the query dialog over the open catalogue, with the
// catalogue's name in its caption.
#pragma once

#include <string>
#include <string_view>

#include "platform/window.h"

// "Open Database - " and the name, padded with blanks to 12 characters; a
// longer name is shown whole.
std::string query_caption(std::string_view catalogue_name);

// Runs the query dialog (template SEARCH, procedure ACCDLG) modally, then has
// the main window repaint its logo and status text.
void run_query_dialog(HWND window);
