/*
 * Checks UTF-8 and converts between UTF-8 and Latin-1. sequence_length checks one character, and
 * is_utf8 walks the whole text with it. Every other function asks is_utf8 first, so a text that
 * fails is handled byte for byte as Latin-1.
 */
#include "platform/text_encoding.h"

#include <cstdint>

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence that starts at `text[at]`, or 0 when none
// does (a stray or missing continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF).
std::size_t sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t smallest = 0;
    // Lead patterns 110xxxxx, 1110xxxx and 11110xxx start 2-, 3- and 4-byte sequences. A
    // continuation byte or 0xF8 and above as the lead is invalid.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07u, smallest = 0x10000;
    } else {
        return 0;
    }
    // A sequence that runs past the end of the text is invalid.
    if (at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[at + k]);
        if (!is_continuation(byte)) return 0;
        code = (code << 6) | (byte & 0x3Fu);
    }
    // For example, C0 80 decodes to 0, below the 0x80 a 2-byte form needs, so it is overlong. ED
    // A0 80 decodes to 0xD800, a surrogate.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

bool is_utf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequence_length(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::size_t whole_characters_within(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) return text.size();
    // Latin-1 has one character per byte, so any cut keeps whole characters.
    if (!is_utf8(text)) return max_bytes;
    std::size_t cut = max_bytes;
    while (cut > 0 && is_continuation(static_cast<unsigned char>(text[cut]))) --cut;
    return cut;
}

std::size_t character_count(std::string_view text) {
    if (!is_utf8(text)) return text.size();
    std::size_t characters = 0;
    // In valid UTF-8 each character has exactly one byte that is not a continuation byte.
    for (char byte : text) {
        if (!is_continuation(static_cast<unsigned char>(byte))) ++characters;
    }
    return characters;
}

std::string as_utf8(std::string_view text) {
    if (is_utf8(text)) return std::string(text);
    std::string converted;
    converted.reserve(text.size() * 2);
    for (char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80) {
            converted += byte;
        } else {
            // A byte of 0x80 or above becomes two bytes; for example, 0xE9 gives 0xC0|3 and
            // 0x80|0x29, that is C3 A9.
            converted += static_cast<char>(0xC0 | (code >> 6));
            converted += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return converted;
}

std::optional<std::string> as_latin1(std::string_view text) {
    if (!is_utf8(text)) return std::nullopt;
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            converted += text[at++];
        } else if (lead == 0xC2 || lead == 0xC3) {
            // The text passed is_utf8, so a C2 or C3 lead always has its continuation byte.
            const auto next = static_cast<unsigned char>(text[at + 1]);
            // For example, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
            converted += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
            at += 2;
        } else {
            return std::nullopt;  // U+0100 or beyond
        }
    }
    // Converted bytes that are valid UTF-8 would be read back as UTF-8 rather than as this text,
    // so they are refused. Equal sizes mean the text is plain ASCII, which reads the same either
    // way.
    if (converted.size() != text.size() && is_utf8(converted)) return std::nullopt;
    return converted;
}
