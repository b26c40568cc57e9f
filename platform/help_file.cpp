// Reading Albumry help documents: anchors and topic titles (format in help_file.h).
#include "platform/help_file.h"

#include <cctype>
#include <vector>

#include "platform/messages.h"

namespace {

// An anchor found by anchors_of, with its position kept so title_at can find the heading around
// it.
struct Anchor {
    std::size_t position;  // of the '<' that opens the anchor's tag
    std::string name;
};

// The cast to unsigned char keeps bytes above 127, such as UTF-8 text, within the range
// std::tolower accepts.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The position of `needle` in `text` at or after `from`, ignoring case; npos when absent.
std::size_t find_ignoring_case(std::string_view text, std::string_view needle, std::size_t from) {
    // The loop stops once fewer than needle.size() characters remain, so a start past the end
    // finds nothing.
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (equal_ignoring_case(text.substr(i, needle.size()), needle)) return i;
    }
    return std::string_view::npos;
}

// The name or id attribute of the tag text between "<a" and ">".
std::string anchor_name(std::string_view tag) {
    // Walks the attributes in order and returns the value of the first one named name or id, in
    // any case. For example, the tag text  href="#x" NAME='Intro' gives Intro. An empty string
    // means neither attribute is present.
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && is_space(tag[i])) ++i;
        std::size_t name_start = i;
        while (i < tag.size() && !is_space(tag[i]) && tag[i] != '=') ++i;
        std::string_view attribute = tag.substr(name_start, i - name_start);
        while (i < tag.size() && is_space(tag[i])) ++i;
        // An attribute with no value, such as download, is passed over. An empty attribute name
        // reaches this branch only at the end of the tag, where ++i ends the loop.
        if (i >= tag.size() || tag[i] != '=') {
            if (attribute.empty()) ++i;
            continue;
        }
        ++i;
        while (i < tag.size() && is_space(tag[i])) ++i;
        std::string_view value;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            char quote = tag[i++];
            std::size_t end = tag.find(quote, i);
            // An unclosed quote takes the rest of the tag as the value.
            if (end == std::string_view::npos) end = tag.size();
            value = tag.substr(i, end - i);
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < tag.size() && !is_space(tag[i])) ++i;
            value = tag.substr(start, i - start);
        }
        if (equal_ignoring_case(attribute, "name") || equal_ignoring_case(attribute, "id")) {
            return std::string(value);
        }
    }
    return std::string();
}

std::vector<Anchor> anchors_of(std::string_view html) {
    std::vector<Anchor> anchors;
    for (std::size_t at = html.find('<'); at != std::string_view::npos;
         at = html.find('<', at + 1)) {
        // Only "<a" followed by a blank opens an anchor tag, so abbr tags and a bare a tag are
        // skipped. The letter may be upper case.
        if (at + 2 >= html.size() || lower(html[at + 1]) != 'a' || !is_space(html[at + 2]))
            continue;
        std::size_t end = html.find('>', at);
        // A tag that never closes ends the scan. Anchors without a name or id, such as plain
        // links, are not recorded.
        if (end == std::string_view::npos) break;
        std::string name = anchor_name(html.substr(at + 2, end - at - 2));
        if (!name.empty()) anchors.push_back(Anchor{at, std::move(name)});
    }
    return anchors;
}

// Unknown entities, including other numeric ones, are kept as written with their & and ;. The nbsp
// entity becomes an ordinary space, so text_of collapses it with the blanks around it.
void decode_entity(std::string_view entity, std::string& out) {
    if (entity == "amp")
        out += '&';
    else if (entity == "lt")
        out += '<';
    else if (entity == "gt")
        out += '>';
    else if (entity == "quot")
        out += '"';
    else if (entity == "apos" || entity == "#39")
        out += '\'';
    else if (entity == "nbsp")
        out += ' ';
    else
        out += "&" + std::string(entity) + ";";
}

// Text content: tags dropped, entities decoded, blanks collapsed and trimmed.
std::string text_of(std::string_view html) {
    std::string raw;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            std::size_t end = html.find('>', i);
            // An unclosed tag drops everything after it.
            if (end == std::string_view::npos) break;
            i = end;
        } else if (html[i] == '&') {
            std::size_t end = html.find(';', i);
            // An & with no ; within the next eight characters is kept as a literal &.
            if (end == std::string_view::npos || end - i > 8) {
                raw += '&';
                continue;
            }
            decode_entity(html.substr(i + 1, end - i - 1), raw);
            i = end;
        } else {
            raw += html[i];
        }
    }
    std::string text;
    // Each run of blanks becomes one space and a leading blank is dropped. For example, "Tom &amp;
    // Jerry" plus a newline gives raw "Tom &  Jerry" plus a newline, and then "Tom & Jerry".
    for (char c : raw) {
        if (is_space(c)) {
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += c;
        }
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

struct Heading {
    std::size_t open;     // the '<' of <hN
    std::size_t content;  // after its '>'
    std::size_t close;    // the '<' of </hN
};

// The first heading that opens at or after `from`.
std::optional<Heading> heading_from(std::string_view html, std::size_t from) {
    for (std::size_t at = find_ignoring_case(html, "<h", from); at != std::string_view::npos;
         at = find_ignoring_case(html, "<h", at + 1)) {
        // Only h1 to h6 followed by > or a blank count, so head, hr and h10 tags are skipped.
        if (at + 3 >= html.size() || html[at + 2] < '1' || html[at + 2] > '6') continue;
        if (html[at + 3] != '>' && !is_space(html[at + 3])) continue;
        std::size_t content = html.find('>', at);
        // A heading without its > or its matching closing tag ends the search, rather than moving
        // on to a later heading.
        if (content == std::string_view::npos) return std::nullopt;
        // The closing tag must be of the same level and is searched from the heading's content.
        // For example, in "<h2 class=x>Open</H2>", content starts at O and close is the '<' of the
        // closing tag.
        std::string closing = std::string("</h") + html[at + 2];
        std::size_t close = find_ignoring_case(html, closing, content);
        if (close == std::string_view::npos) return std::nullopt;
        return Heading{at, content + 1, close};
    }
    return std::nullopt;
}

std::string title_at(std::string_view html, std::size_t anchor_position) {
    // The heading holding the anchor: the last one that opens before it, if it closes after it.
    std::optional<Heading> holding;
    // Each heading that opens before the anchor replaces the previous one, leaving the nearest.
    // Each search restarts one past the last heading's '<'.
    for (std::optional<Heading> h = heading_from(html, 0); h && h->open < anchor_position;
         h = heading_from(html, h->open + 1)) {
        holding = h;
    }
    if (holding && holding->close > anchor_position) {
        return text_of(html.substr(holding->content, holding->close - holding->content));
    }
    // Otherwise the title comes from the first heading opening at or after the anchor, even if it
    // belongs to a later topic.
    if (std::optional<Heading> next = heading_from(html, anchor_position)) {
        return text_of(html.substr(next->content, next->close - next->content));
    }
    std::size_t title = find_ignoring_case(html, "<title>", 0);
    std::size_t title_end =
        find_ignoring_case(html, "</title>", title == std::string_view::npos ? 0 : title);
    if (title == std::string_view::npos || title_end == std::string_view::npos)
        return std::string();
    // 7 is the length of the opening title tag. Without both title tags the title is empty.
    return text_of(html.substr(title + 7, title_end - title - 7));
}

constexpr std::string_view HELP_ON_HELP = R"(<!DOCTYPE html>
<html>
<head><meta charset="utf-8"><title>Using Help</title></head>
<body>
<h1><a name="index">Using Help</a></h1>
<p>The help window shows one topic of a program's help file at a time. Links
in blue lead to related topics; the window's Back button (or Alt+Left, or
Backspace) returns to the topic shown before, and Forward (Alt+Right) goes
on again.</p>
<p>Topics: <a href="#key-menus">Help on menu commands</a>,
<a href="#key-index">The index</a>.</p>
<h2><a name="key-menus">Help on menu commands</a></h2>
<p>Point at a menu command with the mouse or the arrow keys and press F1: the
help window opens on the topic for that command instead of carrying it out.</p>
<h2><a name="key-index">The index</a></h2>
<p>Each program's Help menu has an Index command that lists every topic of its
help file.</p>
</body>
</html>
)";

}  // namespace

// For HELP_CONTEXT, data is the number itself, so 1953 gives context-1953. For HELP_KEY, data is
// read as a pointer to a NUL-terminated keyword, kept in its own case because matching ignores
// case later.
std::optional<std::string> help_anchor_for(unsigned command, std::uintptr_t data) {
    switch (command) {
        case HELP_CONTEXT:
            return "context-" + std::to_string(static_cast<unsigned long>(data));
        case HELP_KEY: {
            const char* keyword = reinterpret_cast<const char*>(data);
            if (keyword == nullptr || *keyword == '\0') return std::nullopt;
            return "key-" + std::string(keyword);
        }
        case HELP_INDEX:
            return std::string("index");
        default:
            return std::nullopt;
    }
}

std::optional<HelpTopic> find_help_topic(std::string_view html, std::string_view anchor) {
    // Anchors are tried in document order and the first whose name matches wins. The topic keeps
    // the name as the document writes it.
    for (const Anchor& a : anchors_of(html)) {
        if (equal_ignoring_case(a.name, anchor))
            return HelpTopic{a.name, title_at(html, a.position)};
    }
    // This fallback applies only when no anchor is named index. Position 0 makes title_at use the
    // document's first heading, or else its title.
    if (equal_ignoring_case(anchor, "index")) return HelpTopic{"", title_at(html, 0)};
    return std::nullopt;
}

// The view refers to a constant with static storage, so it stays valid for the whole run.
std::string_view builtin_help_on_help() {
    return HELP_ON_HELP;
}
