// Where the help file is: "albumry.hlp" beside the executable, as a build
// tree has it, or else where an installation puts it, in share/albumry/ of
// the prefix the executable is installed in (PREFIX/bin/albumry reads
// PREFIX/share/albumry/albumry.hlp).
#pragma once

#include <string>
#include <string_view>

constexpr const char* HELP_FILE_NAME = "albumry.hlp";

// The help file's path beside a program at `module_path`: its directory (up to
// and including the last '/') followed by the help file's name. A path
// without a directory gives the name alone, found in the current directory.
std::string help_path_for_module(std::string_view module_path);

// The installed help file's path for a program at `module_path`:
// DIRECTORY/../share/albumry/albumry.hlp, written without the "..".
std::string installed_help_path_for_module(std::string_view module_path);

// The help file beside the program when `file_exists` finds it there, else
// the installed one (also when that is missing: a failed help request then
// names the place an installation would have put it).
std::string choose_help_file_path(std::string_view module_path,
                                  bool (*file_exists)(const std::string& path));

// choose_help_file_path of the running program, looking at the file system.
std::string find_help_file_path();
