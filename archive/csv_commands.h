// Export to CSV and Import from CSV: the open catalogue written to a CSV file
// for spreadsheets, and a CSV file's rows added to it (archive/csv/), with
// the file-name dialog, progress dialogs and messages of the archive
// commands (archive_commands.h). owner is the main window.
#pragma once

#include "platform/window.h"

void csv_export(HWND owner);
void csv_import(HWND owner);

// The progress dialogs (templates CSVOUT and CSVIN), as ARCHOUTDLG and ARCHINDLG.
LRESULT CSVOUTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT CSVINDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
