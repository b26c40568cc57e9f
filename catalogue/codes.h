// The style and media codes of an album, with both of their names: the label
// of the box or button that shows the code in the query dialog, and the name
// in the find dialog's list. Names turn into codes only by an exact,
// case-sensitive match; a code is never looked up by its place in a list.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct CodeName {
    std::int16_t code;
    const char* button;     // query dialog box or button; null when the code has none
    const char* list_name;  // find dialog list entry
};

// Twelve styles, 1 to 15 with gaps at 5, 10 and 11, and "Any Style" for 0
// (no style criterion; a stored 0 means no style was ever chosen).
std::span<const CodeName> style_codes();

// The media codes 2, 3, 5, 6, 7, 8, and "Any Media" for 0 (no criterion).
// Every code without a button of its own is shown by "Other".
std::span<const CodeName> media_codes();

// The code of a find dialog list name ("Any Style" / "Any Media" give 0), or
// 0 for a name that is in neither table.
std::int16_t style_code_of(std::string_view list_name);
std::int16_t media_code_of(std::string_view list_name);

// The list name of a code, or null when the code has none (5, 10, 11, above 15
// for styles; 1, 4, above 8 for media).
const char* style_list_name(int code);
const char* media_list_name(int code);

// The query dialog's box label of a style code, or null when no box shows it.
const char* style_button(int code);

// The query dialog's button label of a media code: "Other" for every code
// without a button of its own.
const char* media_button(int code);
