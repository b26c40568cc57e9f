/*
 * Holds the fixed style and media tables, each entry pairing a code with its dialog button label
 * and its list name. Lookups are linear scans over these tables. Unknown codes give null, except
 * media_button, which falls back to "Other".
 */
#include "catalogue/codes.h"

#include <array>

namespace {

constexpr std::array<CodeName, 13> STYLES{{
    {0, nullptr, "Any Style"},
    {1, "Rock", "Rock (& Roll)"},
    {2, "Pop", "Pop"},
    {3, "Show", "Show Tunes"},
    {4, "Jazz", "Jazz - Blues"},
    {6, "Country", "Country (& Western)"},
    {7, "Folk", "Folk"},
    {8, "Classical", "Classical"},
    {9, "Rap", "Rap - Funk"},
    {12, "R and B", "R & B"},
    {13, "Kids", "Children's"},
    {14, "Comedy", "Comedy"},
    {15, "Word", "Spoken Word"},
}};

// One pointer serves as code 5's button and as media_button's fallback, so both show the same
// label.
constexpr const char* OTHER_MEDIA = "Other";

constexpr std::array<CodeName, 7> MEDIA{{
    {0, nullptr, "Any Media"},
    {2, "EP", "Extended Play - EP"},
    {3, "LP", "Long Play Album - LP"},
    {5, OTHER_MEDIA, "Other - Non Defined"},
    {6, "CD", "Compact Disc - CD"},
    {7, "Cass", "Cassette Tape"},
    {8, "R-R", "Reel-to-Reel Tape"},
}};

// Returns the first entry with the code, or null for a gap such as style 5.
const CodeName* by_code(std::span<const CodeName> table, int code) {
    for (const CodeName& entry : table) {
        if (entry.code == code) return &entry;
    }
    return nullptr;
}

// Exact, case-sensitive comparison: "rock" gives 0, the same result as "Any Style".
std::int16_t by_name(std::span<const CodeName> table, std::string_view name) {
    for (const CodeName& entry : table) {
        if (name == entry.list_name) return entry.code;
    }
    return 0;
}

}  // namespace

std::span<const CodeName> style_codes() {
    return STYLES;
}
std::span<const CodeName> media_codes() {
    return MEDIA;
}

std::int16_t style_code_of(std::string_view list_name) {
    return by_name(STYLES, list_name);
}
std::int16_t media_code_of(std::string_view list_name) {
    return by_name(MEDIA, list_name);
}

const char* style_list_name(int code) {
    const CodeName* entry = by_code(STYLES, code);
    return entry != nullptr ? entry->list_name : nullptr;
}

const char* media_list_name(int code) {
    const CodeName* entry = by_code(MEDIA, code);
    return entry != nullptr ? entry->list_name : nullptr;
}

// Code 0 has an entry with a null button, so it gives null just like an unknown code.
const char* style_button(int code) {
    const CodeName* entry = by_code(STYLES, code);
    return entry != nullptr ? entry->button : nullptr;
}

const char* media_button(int code) {
    const CodeName* entry = by_code(MEDIA, code);
    // Both media_button(0), whose entry has a null button, and media_button(4), which has no
    // entry, give "Other".
    return entry != nullptr && entry->button != nullptr ? entry->button : OTHER_MEDIA;
}
