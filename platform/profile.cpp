// Reading the profile: one lookup reads the file afresh, so a change made
// while the program runs counts from the next lookup on.
#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/layer.h"
#include "platform/printer.h"

namespace {

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // An all-blank line trims to an empty view.
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<std::string> read_profile_value(std::string_view section, std::string_view key) {
    // A file that cannot be opened makes the first getline fail, so the lookup answers nullopt.
    std::ifstream file(profile_path());
    const std::string wanted_section = layer::upper(section);
    const std::string wanted_key = layer::upper(key);
    bool in_section = false;
    std::string line;
    while (std::getline(file, line)) {
        std::string_view text = trim(line);
        if (text.empty() || text.front() == ';' || text.front() == '#') continue;
        // Each header recomputes in_section, so a section repeated later in the file is searched
        // again; a header without ']' ends the match.
        if (text.front() == '[') {
            std::size_t close = text.find(']');
            in_section = close != std::string_view::npos &&
                         layer::upper(trim(text.substr(1, close - 1))) == wanted_section;
            continue;
        }
        std::size_t equals = text.find('=');
        if (!in_section || equals == std::string_view::npos) continue;
        // The first matching key wins; the key is compared without regard to case but the value
        // keeps its case, so "device = PDF File,PDF,FILE:" gives "PDF File,PDF,FILE:".
        if (layer::upper(trim(text.substr(0, equals))) == wanted_key) {
            return std::string(trim(text.substr(equals + 1)));
        }
    }
    return std::nullopt;
}

bool is_default_printer(std::string_view section, std::string_view key) {
    return layer::upper(section) == "WINDOWS" && layer::upper(key) == "DEVICE";
}

}  // namespace

std::string profile_path() {
    // ALBUMRY_PROFILE wins when non-empty; XDG_CONFIG_HOME is used only when absolute; with HOME
    // unset the path becomes "/.config/albumry/win.ini".
    if (const char* set = std::getenv("ALBUMRY_PROFILE"); set != nullptr && *set != '\0') {
        return set;
    }
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        return std::string(config) + "/albumry/win.ini";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config/albumry/win.ini";
}

int get_profile_string(std::string_view section, std::string_view key,
                       std::string_view default_value, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    std::optional<std::string> found = read_profile_value(section, key);
    std::string value;
    // A missing or empty [Windows] device entry takes the default printer even when the caller
    // passed its own default_value.
    if (is_default_printer(section, key) && (!found || found->empty())) {
        value = default_printer_entry();
    } else {
        value = found ? *found : std::string(default_value);
    }
    // The count excludes the NUL; a size of 1 yields an empty string and 0.
    int count = std::min<int>(size - 1, static_cast<int>(value.size()));
    std::memcpy(buffer, value.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}
