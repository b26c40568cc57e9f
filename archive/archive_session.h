// The part Export and Import share: choosing the archive and running the
// transfer under its progress dialog.
#pragma once

#include "platform/window.h"

// Shows the Archive dialog, which opens the chosen file with `open_mode` into
// archive_file. Unless the user cancelled (or the file could not be opened),
// creates the progress dialog from `progress_template` with `procedure` and
// sends it WM_USER, which does the whole transfer, closes the file and ends
// the dialog. The busy cursor is shown meanwhile.
void run_archive_transfer(HWND owner, unsigned open_mode, const char* progress_template,
                          WindowProc procedure);
