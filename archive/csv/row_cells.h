// Reading one cell of a CSV row into an album field. Each reader returns ""
// or the reason the cell is refused, in words for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/codes.h"

// `text` without the blanks (spaces, tabs) around it.
std::string_view trimmed(std::string_view text);
// Equal but for capitals (ASCII).
bool same_name(std::string_view a, std::string_view b);

// The bytes a cell (UTF-8 from the file) is stored as in a text field that
// holds `capacity` bytes: UTF-8, as the program stores what the user types;
// or, for a text too long for that but whose characters are all Latin-1, one
// byte a character, as catalogues from older systems hold it. In a
// `multiline` field (comments) every line break becomes CR LF, the break the
// program writes; other fields take none. Text that is not UTF-8, a NUL
// character and a text longer than the field are refused.
std::string store_text(std::string_view cell, std::size_t capacity, bool multiline,
                       std::string& stored);

// A date or a track count: blank for 0, else 0 to 65535, stored as the query
// dialog stores it (above 32767 as a negative number).
std::string read_number_cell(std::string_view cell, std::int16_t& number);

// A medium or a style (`what`): blank for 0, a name from `table` (either of
// its names, but not the find dialog's "Any ..." entry), or a code.
std::string read_code_cell(std::string_view cell, std::span<const CodeName> table, const char* what,
                           std::int16_t& code);
