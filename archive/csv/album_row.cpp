/*
 * Turns an album into a row of CSV cells, a row back into an album, and gives the header row.
 * Writing gives text as UTF-8, numbers unsigned and codes by their table names. Reading goes
 * column by column through the cell readers of row_cells.h, which fill the album's fields or give
 * a reason when a cell does not fit. All nine cells are read before the first reason, in column
 * order, is reported.
 */
#include "archive/csv/album_row.h"

#include <cstring>
#include <span>
#include <string_view>

#include "archive/csv/row_cells.h"
#include "platform/text_encoding.h"

namespace {

// The name the query dialog shows for `code`, its number when it has none,
// and nothing for 0.
std::string code_cell(std::int16_t code, std::span<const CodeName> table) {
    // Code 0 means none chosen, so its cell is empty.
    if (code == 0) return "";
    for (const CodeName& entry : table) {
        // Entries without a button name are passed over, so such a code falls through to its
        // number.
        if (entry.code == code && entry.button != nullptr) return entry.button;
    }
    return std::to_string(code);
}

std::string number_cell(std::int16_t number) {
    // Taken as unsigned, so a stored -1 is written as 65535, within the 0 to 65535 the query
    // dialog shows.
    return std::to_string(static_cast<std::uint16_t>(number));
}

template <std::size_t N>
std::string read_text_column(const std::string& cell, char (&field)[N], bool multiline) {
    std::string stored;
    // N - 1 keeps room for the terminating NUL; on a refusal the field is left untouched, still
    // zero from album_from_row's reset.
    std::string reason = store_text(cell, N - 1, multiline, stored);
    // Only the stored bytes are copied, so the rest of the field keeps the zeros from the reset.
    if (reason.empty()) std::memcpy(field, stored.data(), stored.size());
    return reason;
}

}  // namespace

CsvRow csv_header_row() {
    CsvRow row;
    for (std::size_t i = 0; i < CSV_COLUMN_COUNT; ++i) row[i] = CSV_COLUMNS[i];
    return row;
}

bool is_csv_header(const std::vector<std::string>& fields) {
    if (fields.size() != CSV_COLUMN_COUNT) return false;
    for (std::size_t i = 0; i < CSV_COLUMN_COUNT; ++i) {
        if (!same_name(trimmed(fields[i]), CSV_COLUMNS[i])) return false;
    }
    return true;
}

CsvRow album_row(const AlbumRecord& album) {
    return {as_utf8(field_text(album.album_title)), as_utf8(field_text(album.artist)),
            as_utf8(field_text(album.record_ref)),  as_utf8(field_text(album.label)),
            as_utf8(field_text(album.comments)),    number_cell(album.release_date),
            number_cell(album.num_tracks),          code_cell(album.record_media, media_codes()),
            code_cell(album.style, style_codes())};
}

RowProblem album_from_row(const std::vector<std::string>& fields, AlbumRecord& album) {
    // Reset first, so the serial is 0 and every byte after a text's end is zero, even when the row
    // is refused.
    album = AlbumRecord{};
    if (fields.size() != CSV_COLUMN_COUNT) {
        // Example: a row of 8 fields gives "8 fields where a row has 9", with no column named.
        return {nullptr, std::to_string(fields.size()) +
                             (fields.size() == 1 ? " field" : " fields") + " where a row has " +
                             std::to_string(CSV_COLUMN_COUNT)};
    }
    // Every cell is read, even after a bad one; the array keeps each reason at its column's place.
    const std::string reasons[CSV_COLUMN_COUNT] = {
        read_text_column(fields[0], album.album_title, false),
        read_text_column(fields[1], album.artist, false),
        read_text_column(fields[2], album.record_ref, false),
        read_text_column(fields[3], album.label, false),
        read_text_column(fields[4], album.comments, true),
        read_number_cell(fields[5], album.release_date),
        read_number_cell(fields[6], album.num_tracks),
        read_code_cell(fields[7], media_codes(), "medium", album.record_media),
        read_code_cell(fields[8], style_codes(), "style", album.style),
    };
    for (std::size_t i = 0; i < CSV_COLUMN_COUNT; ++i) {
        // The first column with a reason is named; later reasons are dropped, though those columns
        // may already have been filled.
        if (!reasons[i].empty()) return {CSV_COLUMNS[i], reasons[i]};
    }
    return {};
}
