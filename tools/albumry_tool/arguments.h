// Argument shapes that more than one subcommand takes.
#pragma once

#include "tools/albumry_tool/commands.h"

// FILE [FLAG], in either order. False when anything else is given, the file
// is missing, or FLAG comes twice while repeats are not allowed.
bool parse_file_and_flag(ToolArguments arguments, const char* flag, bool flag_may_repeat,
                         const char*& file_name, bool& flag_given);

// The value of --index 0|1: false for anything but "0" or "1".
bool parse_index_choice(const char* text, int& index);
