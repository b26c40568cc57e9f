// What the CSV commands tell the user, in the dialogs' message boxes and on
// albumry-tool's standard error alike. The texts they share with the archive
// commands are in archive/transfer/archive_messages.h.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* CSV_EXPORT_CAPTION = "Export CSV";
constexpr const char* CSV_IMPORT_CAPTION = "Import CSV";

// A row of the file (or the file as a whole) breaks the rules: the line on
// which its record starts, the column at fault (null for the row) and why.
// Nothing was added.
std::string csv_refused_text(const std::string& csv_name, std::int64_t line, const char* column,
                             const std::string& reason);
// The file holds no albums, only a header row or nothing at all.
std::string no_csv_albums_text(const std::string& csv_name);
// The file could not be read whole.
std::string csv_read_failed_text(const std::string& csv_name, const std::string& reason);
// The albums of the file do not fit in memory.
std::string csv_too_large_text(const std::string& csv_name);
// The file could not be written to the end.
std::string csv_write_failed_text(const std::string& csv_name, const std::string& reason);
// Album `number` could not be read from the catalogue while exporting.
std::string csv_album_not_read_text(std::int32_t number, const std::string& reason);
