// The file-name dialogs: Open (a catalogue to open), Create (the file for a
// new catalogue), Blast (a catalogue whose stale users and locks are to be
// cleared), Archive (an archive to write or read) and CSV File (a CSV file to
// write or read). One design: a name box, a list of files, directories and
// the drive, and the current directory line. Typing a pattern re-lists; a
// plain name gets the family's default extension and is acted on.
//
// Results, as dialog_box returns them:
//   OPEN      0 when the catalogue named in db_path is open, -1 otherwise
//   CREATE    the file opened with work_open_mode (after the overwrite
//             question), or -1; the name is in work_file_name
//   BLAST     the file opened with work_open_mode, or -1; name in work_file_name
//   ARCHIVE   by archive_direction: for an export, the file to write, which
//   CSVFILE   replaces the file of its name once complete (archive_replacement);
//             for an import, the file opened with archive_open_mode; or -1.
//             The name is in archive_file_name. A name to export to that is
//             the open catalogue's file is refused, and the dialog stays open
#pragma once

#include "platform/window.h"

LRESULT OPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT BLDOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT BLASTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT EXOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
LRESULT CSVOPENDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);
