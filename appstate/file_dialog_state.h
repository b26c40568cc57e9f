// What the file-name dialogs remember for the whole run: one pattern family
// per kind of file, the path buffer of the directory listing, the names
// chosen and the open modes their callers set. Nothing is reset between
// showings, so each dialog reopens on the directory and pattern it showed last.
#pragma once

#include <string>

#include "platform/file/file.h"

// A pattern family: the pattern the list shows, the extension added to names
// typed without a dot (with its leading dot), and the directory typed with a
// pattern ("" = the current directory). A typed relative directory is kept
// anchored where it was typed, since the listing moves the current directory.
// Any length is kept whole.
struct PatternFamily {
    std::string& pattern;
    std::string& default_ext;
    std::string& default_dir;
};

// Open dialog.
extern std::string open_pattern;      // "*.rel"
extern std::string open_default_ext;  // ".rel"
extern std::string open_default_dir;  // ""
// Create and Blast dialogs share one family.
extern std::string work_pattern;
extern std::string work_default_ext;
extern std::string work_default_dir;
// Archive dialog.
extern std::string archive_pattern;      // "*.rla"
extern std::string archive_default_ext;  // ".rla"
extern std::string archive_default_dir;
// CSV File dialog.
extern std::string csv_pattern;      // "*.csv"
extern std::string csv_default_ext;  // ".csv"
extern std::string csv_default_dir;

PatternFamily open_family();
PatternFamily work_family();
PatternFamily archive_family();
PatternFamily csv_family();

// The directory and pattern handed to the listing, and the entry read back
// from it; shared by the dialogs.
extern std::string dir_list_path;

// Set by the caller before the dialog runs: the mode the dialog opens its
// chosen file with (Create: OF_CREATE | OF_WRITE, Blast: OF_READWRITE;
// Export: OF_CREATE | OF_WRITE, Import: OF_READ).
extern unsigned work_open_mode;
extern unsigned archive_open_mode;

// Which way the file chosen in the Archive or CSV File dialog goes, set by
// the caller with archive_open_mode. An export's file is written aside and
// replaces the file of its name once complete (never the open catalogue's);
// an import's is opened with archive_open_mode.
enum class TransferDirection { export_to_file, import_from_file };
extern TransferDirection archive_direction;

// The file chosen in the Create and Blast dialogs.
extern std::string work_file_name;

// The file of the transfer in hand: the name chosen in the Archive or CSV
// File dialog (Open uses db_path, appstate/catalogue_state.h). One transfer
// runs at a time, so the two dialogs share it.
extern std::string archive_file_name;
// That file, open while Export or Import (of an archive or a CSV file)
// transfers; HFILE_ERROR otherwise.
extern HFILE archive_file;
// For an export, the file being written, which replaces archive_file_name once complete.
extern FileReplacement archive_replacement;
