// The query dialog (template SEARCH): one album of the open catalogue at a
// time, in the order of index_choice, with Find, Add, Update, Delete and
// Suspend. The main window runs it modally with the catalogue's name in the
// caption; it ends with 0.
#pragma once

#include "platform/window.h"

LRESULT ACCDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
