/*
 * String rules the file-name dialogs apply to the name box: spotting wildcards, taking a default
 * extension from a pattern, and appending it to names with no dot.
 */
#include "filedlg/file_names.h"

bool is_pattern(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

void adopt_default_ext(std::string& default_ext, std::string_view pattern) {
    const std::size_t dot = pattern.find('.');
    if (dot == std::string_view::npos) return;
    const std::string_view extension = pattern.substr(dot);
    if (is_pattern(extension)) return;
    default_ext.assign(extension);
}

void add_default_ext(std::string& name, std::string_view default_ext) {
    if (name.find('.') == std::string::npos) name.append(default_ext);
}
