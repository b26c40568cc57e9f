// The help engine: finds the topic a help request names in a help document and
// hands it to the backend to show; keeps the topics shown for Back and Forward.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_input.h"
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

// A topic the help window showed. The document is shared by the topics of one
// request, so going back shows the document as it was read then.
struct ShownTopic {
    std::string file;
    unsigned command = 0;
    HelpTopic topic;
    std::shared_ptr<const std::string> html;
};

// The topics the help window went through, oldest first; `at` is the one shown.
// INVARIANT: topics is empty, or at < topics.size().
struct HelpHistory {
    std::vector<ShownTopic> topics;
    std::size_t at = 0;
};

HelpHistory& history() {
    static HelpHistory h;
    return h;
}

void show_current() {
    const HelpHistory& h = history();
    const ShownTopic& shown = h.topics[h.at];
    active_backend().show_help(HelpRequest{shown.file, shown.command, shown.topic.anchor,
                                           shown.topic.title, *shown.html, h.at > 0,
                                           h.at + 1 < h.topics.size()});
}

// Shows a new topic after the one shown now; what Back left behind is dropped.
void show_new(ShownTopic topic) {
    HelpHistory& h = history();
    if (!h.topics.empty()) h.topics.resize(h.at + 1);
    h.topics.push_back(std::move(topic));
    h.at = h.topics.size() - 1;
    show_current();
}

}  // namespace

bool win_help(HWND, std::string_view help_file, unsigned command, std::uintptr_t data) {
    if (command == HELP_QUIT) {
        HelpRequest quit;
        quit.file = std::string(help_file);
        quit.command = HELP_QUIT;
        history() = HelpHistory{};  // the window closes: it opens afresh next time
        active_backend().show_help(quit);
        return true;
    }
    std::optional<std::string> anchor = help_anchor_for(command, data);
    if (!anchor) return false;
    std::optional<std::string> html = read_document(help_file);
    if (!html) return false;
    std::optional<HelpTopic> topic = find_help_topic(*html, *anchor);
    if (!topic) return false;
    show_new(ShownTopic{std::string(help_file), command, std::move(*topic),
                        std::make_shared<const std::string>(std::move(*html))});
    return true;
}

bool help_link_followed(std::string_view target) {
    HelpHistory& h = history();
    if (h.topics.empty() || !target.starts_with('#') || target.size() < 2) return false;
    const ShownTopic& shown = h.topics[h.at];
    std::optional<HelpTopic> topic = find_help_topic(*shown.html, target.substr(1));
    if (!topic) return false;
    show_new(ShownTopic{shown.file, 0, std::move(*topic), shown.html});
    return true;
}

bool help_went_back() {
    HelpHistory& h = history();
    if (h.topics.empty() || h.at == 0) return false;
    --h.at;
    show_current();
    return true;
}

bool help_went_forward() {
    HelpHistory& h = history();
    if (h.at + 1 >= h.topics.size()) return false;
    ++h.at;
    show_current();
    return true;
}

namespace layer {

void reset_help() {
    history() = HelpHistory{};
}

}  // namespace layer
