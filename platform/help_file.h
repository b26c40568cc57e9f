// Albumry help documents ("Albumry help format 1"), read by win_help.
//
// A help file is one HTML document in UTF-8. Topics are marked by anchors,
// <a name="NAME"> (or <a id="NAME">, the value in double or single quotes):
//
//   context-N   the topic for context number N (decimal)    HELP_CONTEXT, N
//   key-WORD    the topic for the keyword WORD              HELP_KEY, "WORD"
//   index       the contents                                HELP_INDEX
//
// Anchor names match without regard to ASCII case, so keywords do too. A topic
// may carry several anchors. A document without an "index" anchor shows its
// top for HELP_INDEX. The topic's title is the text of the heading (<h1> to
// <h6>) that holds its anchor, or else of the first heading after the anchor,
// with tags dropped, the common entities decoded and blanks collapsed; without
// one, the document's <title>.
//
// Example:
//   <h1><a name="index">Albumry Help Index</a></h1> ...
//   <h2><a name="context-1953">Open Database</a></h2> ...
//   <h2><a name="key-keys">Keyboard</a></h2> ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct HelpTopic {
    std::string anchor;  // as written in the document; "" for the top of the document
    std::string title;
};

// The anchor name a help command asks for: "context-N", "key-WORD" or "index";
// nullopt for a command that names no topic (or HELP_KEY without a keyword).
std::optional<std::string> help_anchor_for(unsigned command, std::uintptr_t data);

// Finds the topic with that anchor in the document; nullopt when it has none.
// For "index" a document without that anchor answers its top.
std::optional<HelpTopic> find_help_topic(std::string_view html, std::string_view anchor);

// The system's help on using help (answered for a help file named WINHELP.HLP).
std::string_view builtin_help_on_help();
