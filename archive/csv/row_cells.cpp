/*
 * Turns the text of CSV cells into album field values and words the reasons a cell is refused.
 * store_text checks and converts text cells, falling back to Latin-1 when the UTF-8 form is too
 * long for the field. read_number_cell and read_code_cell share parse_integer, and read_code_cell
 * also matches names in a code table with same_name. Refusals quote the cell through quoted and
 * give the allowed range or length.
 */
#include "archive/csv/row_cells.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace {

// A cell as a message quotes it: in UTF-8, and short.
std::string quoted(std::string_view cell) {
    // Only the whole characters that fit within SHOWN are kept; a cell cut short ends in ...
    // before the closing quote.
    constexpr std::size_t SHOWN = 32;
    const std::string text = as_utf8(cell);
    const std::size_t kept = whole_characters_within(text, SHOWN);
    return '"' + text.substr(0, kept) + (kept < text.size() ? "...\"" : "\"");
}

// Every line break (CR LF, a lone CR or a lone LF) becomes CR LF, the pair counted once by
// stepping past its LF: "a\rb\nc\r\n" becomes "a\r\nb\r\nc\r\n".
std::string with_crlf_breaks(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + 8);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\r' || text[at] == '\n') {
            if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            converted += "\r\n";
        } else {
            converted += text[at];
        }
    }
    return converted;
}

// Counts characters when there are more than `capacity`, otherwise bytes, since a UTF-8 character
// can take several: 10 characters in 14 bytes for a 12-byte field give the second form. The note
// on line breaks is added only when the text holds CR LF.
std::string too_long(const std::string& text, std::size_t capacity) {
    const std::size_t characters = character_count(text);
    const std::string holds = "the field holds " + std::to_string(capacity);
    const std::string breaks =
        text.find("\r\n") != std::string::npos ? ", a line break counting two" : "";
    if (characters > capacity) {
        return "too long (" + std::to_string(characters) + " characters; " + holds + breaks + ")";
    }
    return "too long (its " + std::to_string(characters) + " characters take " +
           std::to_string(text.size()) + " bytes; " + holds + breaks + ")";
}

enum class Parsed { blank, number, not_a_number };

// An optional minus and digits, blanks around; a value too large for any
// field stops growing, so that it is still out of range.
Parsed parse_integer(std::string_view cell, long long& value) {
    std::string_view digits = trimmed(cell);
    if (digits.empty()) return Parsed::blank;
    const bool negative = digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    // A lone "-" is not a number; "-0" parses as 0.
    if (digits.empty()) return Parsed::not_a_number;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return Parsed::not_a_number;
        // The clamp at 1,000,000,000 keeps value from overflowing on long digit strings while
        // still lying outside every range the readers accept.
        value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
    }
    if (negative) value = -value;
    return Parsed::number;
}

std::string out_of_range(std::string_view cell, long long low, long long high) {
    return std::string(trimmed(cell)) + " is out of range (" + std::to_string(low) + " to " +
           std::to_string(high) + ")";
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // An empty or all-blank text gives an empty view; " 5\t" gives "5".
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // ranges::equal is false for texts of different lengths; only ASCII letters are folded, and
    // every other byte must match exactly.
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

std::string store_text(std::string_view cell, std::size_t capacity, bool multiline,
                       std::string& stored) {
    // These checks come before any conversion, so invalid UTF-8 or a NUL is refused whatever the
    // field's capacity.
    if (!is_utf8(cell)) return "not UTF-8 text";
    if (cell.find('\0') != std::string_view::npos) return "a NUL character";
    std::string text;
    if (multiline) {
        text = with_crlf_breaks(cell);
    } else if (cell.find_first_of("\r\n") != std::string_view::npos) {
        return "a line break, which only comments may hold";
    } else {
        text = cell;
    }
    if (text.size() <= capacity) {
        stored = std::move(text);
        return "";
    }
    // Latin-1 is tried only when the UTF-8 form is too long: "Café" takes 5 bytes in UTF-8 but 4
    // in Latin-1, so it fits a 4-byte field only in the second form. A text with characters
    // outside Latin-1 gets no optional and is refused as too long.
    if (const std::optional<std::string> latin1 = as_latin1(text);
        latin1 && latin1->size() <= capacity) {
        stored = *latin1;
        return "";
    }
    return too_long(text, capacity);
}

std::string read_number_cell(std::string_view cell, std::int16_t& number) {
    long long value = 0;
    switch (parse_integer(cell, value)) {
        case Parsed::blank:
            number = 0;
            return "";
        case Parsed::not_a_number:
            return quoted(cell) + " is not a number";
        case Parsed::number:
            break;
    }
    // The value is checked as an unsigned 16-bit number and then stored through uint16_t, so 40000
    // ends up as -25536 in `number`.
    if (value < 0 || value > 65535) return out_of_range(cell, 0, 65535);
    number = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return "";
}

std::string read_code_cell(std::string_view cell, std::span<const CodeName> table, const char* what,
                           std::int16_t& code) {
    long long value = 0;
    switch (parse_integer(cell, value)) {
        case Parsed::blank:
            code = 0;
            return "";
        case Parsed::number:
            // A numeric cell is taken as the code itself, without being looked up in `table`.
            if (value < -32768 || value > 32767) return out_of_range(cell, -32768, 32767);
            code = static_cast<std::int16_t>(value);
            return "";
        case Parsed::not_a_number:
            break;
    }
    const std::string_view name = trimmed(cell);
    // The first entry whose button name or list name matches the trimmed cell, ignoring ASCII
    // capitals, gives the code.
    for (const CodeName& entry : table) {
        if (entry.code == 0) continue;  // "Any Style", "Any Media": no criterion, no value
        if ((entry.button != nullptr && same_name(name, entry.button)) ||
            same_name(name, entry.list_name)) {
            code = entry.code;
            return "";
        }
    }
    return quoted(cell) + " is not a " + what;
}
