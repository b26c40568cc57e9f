// Where the help file is: "albumry.hlp" in the directory of the executable.
#pragma once

#include <string>
#include <string_view>

constexpr const char* HELP_FILE_NAME = "albumry.hlp";

// The help file's path for a program at `module_path`: its directory (up to
// and including the last '/') followed by the help file's name. A path
// without a directory gives the name alone, found in the current directory.
std::string help_path_for_module(std::string_view module_path);

// help_path_for_module of the running program.
std::string find_help_file_path();
