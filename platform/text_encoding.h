// The layer's texts are bytes: UTF-8 as Albumry writes them, or one byte a
// character (Latin-1) as catalogues from older systems hold them. A text is
// read as UTF-8 when it is valid UTF-8, else as Latin-1; the backend shows it
// so, and limits and columns count its characters, never half of one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

bool is_utf8(std::string_view text);

// The length of the longest start of `text` that has at most `max_bytes`
// bytes and cuts no character of a UTF-8 text in two.
std::size_t whole_characters_within(std::string_view text, std::size_t max_bytes);

// The number of characters of `text`, read as above.
std::size_t character_count(std::string_view text);

// `text` in UTF-8: as it is when it is UTF-8, converted from Latin-1 when not.
std::string as_utf8(std::string_view text);

// `text` (UTF-8) with one byte a character, as catalogues from older systems
// hold text: when every character is below U+0100 and the bytes read back as
// the same text (bytes that happen to be UTF-8 would not). nullopt otherwise.
std::optional<std::string> as_latin1(std::string_view text);
