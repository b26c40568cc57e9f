// The directory listing of the file-name dialogs: a list box filled with the
// files of the current directory that match a pattern, the subdirectories and
// the drive entry, and a static control that shows the current directory.
//
// How entries look in the list, in this order:
//   albums.rel      ordinary files matching the pattern, case-insensitive order
//   [..]            the parent directory (absent in the root)
//   [data]          subdirectories, case-insensitive order
//   [-/-]           the drive entry: the file-system root, shown as the old
//                   listings showed a drive letter ([-c-])
// Hidden entries (names starting with '.') are left out, as the old listings
// left out hidden files.
//
// Listing a path makes its directory the process's current directory, so that
// relative names chosen afterwards resolve against what the user saw.
#pragma once

#include <string>
#include <string_view>

#include "platform/window.h"

// The drive entry as shown, and the path it stands for.
inline constexpr std::string_view DIR_LIST_DRIVE_ENTRY = "[-/-]";
inline constexpr std::string_view DIR_LIST_DRIVE_PATH = "/";

// Splits `text` after its last '/' or ':' into the directory part (up to and
// including the separator) and the pattern part (the rest). Without a
// separator the directory part is empty and the pattern is the whole text.
void split_path(std::string_view text, std::string& directory, std::string& pattern);

// `directory` (a directory part as split_path gives it) anchored at the
// current directory when it is relative, so that it still names the same place
// after the listing has moved elsewhere. Empty stays empty.
std::string absolute_directory(std::string_view directory);

// Whether `name` matches `pattern`: '*' any run of characters, '?' any one
// character, everything else itself, compared case-insensitively so that
// names copied from old media in upper case are found.
bool pattern_matches(std::string_view pattern, std::string_view name);

// Lists `path_spec` (an optional directory part, then a pattern; an empty
// pattern lists every file) into list `list_id` of `dialog` and, when
// `static_id` is not 0, writes the current directory into that control (a
// path too long for it shows as "..." and its end).
// `attributes`: DDL_DIRECTORY adds the directories, DDL_DRIVES the drive
// entry; files are always listed. Changes into the directory part first.
// Returns false, leaving the list, the line and the current directory as they
// were, when the directory cannot be entered or read.
bool dir_list(HWND dialog, std::string_view path_spec, int list_id, int static_id,
              unsigned attributes);

// Reads the entry selected in list `list_id` into `out`. For a directory or
// the drive entry `out` is a path ending in '/' (for example "data/", "../",
// "/") and the result is true; for a file `out` is its name and the result is
// false. With no selection `out` is empty and the result false.
bool dir_select(HWND dialog, std::string& out, int list_id);
