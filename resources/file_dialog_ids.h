// The controls of the file-name dialogs (templates OPEN, CREATE, BLAST,
// ARCHIVE and CSVFILE): one design whose ids count from a base per dialog.
#pragma once

constexpr int OPEN_DIALOG_BASE = 900;
constexpr int ARCHIVE_DIALOG_BASE = 920;
constexpr int CREATE_DIALOG_BASE = 930;
constexpr int BLAST_DIALOG_BASE = 940;
constexpr int CSV_DIALOG_BASE = 950;

// Added to a dialog's base. The directory line follows the file list in tab
// order although its id is the lower one.
constexpr int NAME_LABEL = 0;
constexpr int NAME_BOX = 1;
constexpr int LIST_LABEL = 2;
constexpr int DIRECTORY_LINE = 3;
constexpr int FILE_LIST = 4;
