// The find dialog (template FIND): the user describes the albums to look for,
// and "Find" puts those criteria in force as the record filter. The query
// dialog runs it modally; it ends with 0. Enter and Escape do not end it.
#pragma once

#include "platform/window.h"

constexpr int FIND_TITLE = 301;
constexpr int FIND_ARTIST = 304;
constexpr int FIND_LABEL = 305;
constexpr int FIND_REFERENCE = 306;
constexpr int FIND_DATE = 309;
constexpr int FIND_COMMENTS = 339;
constexpr int FIND_TRACKS = 341;
constexpr int FIND_STYLE_LIST = 347;
constexpr int FIND_MEDIA_LIST = 346;
constexpr int FIND_FIND = 312;
constexpr int FIND_CANCEL = 315;

LRESULT FINDDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);

// Reads the boxes and lists into find_criteria, find_style_name and
// find_media_name, replacing all nine criteria, and sets filter_active when at
// least one is given.
void capture_criteria(HWND dialog);
