// An album as a row of a CSV file, for spreadsheets. The columns, named by
// the header row, are CSV_COLUMNS; the serial number is left out (a catalogue
// gives its own). Text is UTF-8 in the file. In the row:
//
//   title, artist, reference, label, comments
//             the text (stored text that is not UTF-8 is Latin-1, converted);
//             comments keep their line breaks
//   date, tracks
//             the number as the query dialog shows it: 0 to 65535
//   medium, style
//             the name the query dialog shows ("LP", "Rock"); empty for 0
//             (none chosen); a code without a name as its number
//
// Reading takes a medium or a style by either of its names (the query
// dialog's or the find dialog's, capitals or not) or by its code, and a blank
// number as 0. Text is stored as the program stores what the user types
// (archive/csv/row_cells.h). A row whose values do not fit the album is
// refused with the reason, never cut or guessed, so that a file this module
// wrote reads back as the same albums.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/album.h"

constexpr std::size_t CSV_COLUMN_COUNT = 9;
constexpr std::array<const char*, CSV_COLUMN_COUNT> CSV_COLUMNS = {
    "title", "artist", "reference", "label", "comments", "date", "tracks", "medium", "style"};

using CsvRow = std::array<std::string, CSV_COLUMN_COUNT>;

// The column names, for the header row.
CsvRow csv_header_row();
// Whether `fields` name the columns in order (blanks around a name and
// capitals do not matter).
bool is_csv_header(const std::vector<std::string>& fields);

CsvRow album_row(const AlbumRecord& album);

// Why a row is refused: the column at fault (null when the row as a whole
// is), and the reason in words for the user.
struct RowProblem {
    const char* column = nullptr;
    std::string reason;  // empty: the row is read
};

// Reads `fields` into `album` (serial 0, every byte after a text's end zero).
RowProblem album_from_row(const std::vector<std::string>& fields, AlbumRecord& album);
