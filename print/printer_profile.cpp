#include "print/printer_profile.h"

#include <array>

namespace {

std::string_view trim_blanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

PrinterNames split_printer_profile(std::string_view profile) {
    std::array<std::string, 3> parts;
    std::size_t found = 0;
    std::size_t at = 0;
    while (found < parts.size()) {
        at = profile.find_first_not_of(',', at);
        if (at == std::string_view::npos) break;
        std::size_t end = profile.find(',', at);
        if (end == std::string_view::npos) end = profile.size();
        parts[found++] = trim_blanks(profile.substr(at, end - at));
        at = end;
    }
    return PrinterNames{parts[0], parts[1], parts[2]};
}
