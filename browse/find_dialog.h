// The find dialog (template FIND): the user describes the albums to look for,
// and "Find" puts those criteria in force as the record filter. The query
// dialog runs it modally; it ends with 0. Enter and Escape do not end it.
#pragma once

#include "platform/window.h"
#include "resources/find_ids.h"

LRESULT FINDDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);

// Reads the boxes and lists into find_criteria, find_style_name and
// find_media_name, replacing all nine criteria, and sets filter_active when at
// least one is given.
void capture_criteria(HWND dialog);
