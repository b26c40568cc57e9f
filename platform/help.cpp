// The help engine: finds the topic a help request names in a help document and
// hands it to the backend to show.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/help_file.h"
#include "platform/layer.h"
#include "platform/system.h"

namespace {

// Help files are small documents; anything bigger is not one.
constexpr std::streamoff MAX_HELP_FILE_BYTES = 16 * 1024 * 1024;

bool is_help_on_help(std::string_view file) {
    std::size_t slash = file.find_last_of("/\\:");
    std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
    return layer::upper(base) == "WINHELP.HLP";
}

std::optional<std::string> read_document(std::string_view file) {
    if (is_help_on_help(file)) return std::string(builtin_help_on_help());
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::path(std::string(file)), error)) {
        return std::nullopt;
    }
    std::ifstream in{std::string(file), std::ios::binary};
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > MAX_HELP_FILE_BYTES) return std::nullopt;
    in.seekg(0);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) return std::nullopt;
    return text.str();
}

}  // namespace

bool win_help(HWND, std::string_view help_file, unsigned command, std::uintptr_t data) {
    if (command == HELP_QUIT) {
        HelpRequest quit;
        quit.file = std::string(help_file);
        quit.command = HELP_QUIT;
        active_backend().show_help(quit);
        return true;
    }
    std::optional<std::string> anchor = help_anchor_for(command, data);
    if (!anchor) return false;
    std::optional<std::string> html = read_document(help_file);
    if (!html) return false;
    std::optional<HelpTopic> topic = find_help_topic(*html, *anchor);
    if (!topic) return false;
    active_backend().show_help(HelpRequest{std::string(help_file), command, topic->anchor,
                                           topic->title, std::move(*html)});
    return true;
}
