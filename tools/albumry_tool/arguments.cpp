/*
 * Parses argument shapes shared by several subcommands: one file with an optional flag, and an
 * index choice of 0 or 1.
 */
#include "tools/albumry_tool/arguments.h"

#include <cstring>

bool parse_file_and_flag(ToolArguments arguments, const char* flag, bool flag_may_repeat,
                         const char*& file_name, bool& flag_given) {
    for (const char* argument : arguments) {
        if (std::strcmp(argument, flag) == 0 && (flag_may_repeat || !flag_given)) {
            flag_given = true;
        } else if (file_name == nullptr && argument[0] != '-') {
            file_name = argument;
        } else {
            // Any stray argument clears the file name, so the call fails even after a file was
            // seen.
            file_name = nullptr;
            break;
        }
    }
    return file_name != nullptr;
}

bool parse_index_choice(const char* text, int& index) {
    if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0) return false;
    index = text[0] - '0';
    return true;
}
