/*
 * Holds the file dialogs' pattern, default extension and directory for four kinds of file, and
 * hands each set out together as a PatternFamily. It also holds the chosen working and archive
 * file names, their open modes, the archive's transfer direction and handle. Each directory starts
 * empty.
 */
#include "appstate/file_dialog_state.h"

std::string open_pattern = "*.rel";
std::string open_default_ext = ".rel";
std::string open_default_dir;
std::string work_pattern = "*.rel";
std::string work_default_ext = ".rel";
std::string work_default_dir;
std::string archive_pattern = "*.rla";
std::string archive_default_ext = ".rla";
std::string archive_default_dir;
std::string csv_pattern = "*.csv";
std::string csv_default_ext = ".csv";
std::string csv_default_dir;

// Built from the strings as they are at each call, so a later change to a directory shows in the
// next family.
PatternFamily open_family() {
    return {open_pattern, open_default_ext, open_default_dir};
}
PatternFamily work_family() {
    return {work_pattern, work_default_ext, work_default_dir};
}
PatternFamily archive_family() {
    return {archive_pattern, archive_default_ext, archive_default_dir};
}
PatternFamily csv_family() {
    return {csv_pattern, csv_default_ext, csv_default_dir};
}

std::string dir_list_path;

// Create and Blast open their file read-write; archives start read-only, in the import direction.
unsigned work_open_mode = OF_READWRITE;
unsigned archive_open_mode = OF_READ;
TransferDirection archive_direction = TransferDirection::import_from_file;

std::string work_file_name;

std::string archive_file_name;
// HFILE_ERROR while no archive file is open.
HFILE archive_file = HFILE_ERROR;
FileReplacement archive_replacement;
