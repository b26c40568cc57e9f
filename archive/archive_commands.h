// Export Database and Import Database: writing the open catalogue to an
// archive file and loading an archive into it, each under a small progress
// dialog. owner is the main window.
#pragma once

#include "platform/window.h"

void archive_export(HWND owner);
void archive_import(HWND owner);

// The progress dialogs (templates ARCHIVEOUT and ARCHIVEIN). The whole
// transfer runs inside their WM_USER message (wparam: the main window), with
// the main window disabled; every few albums it repaints the progress and
// handles waiting messages, so that Cancel works (archive/archive_progress.h).
// The dialog destroys itself before that message returns.
LRESULT ARCHOUTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT ARCHINDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
