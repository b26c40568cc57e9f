// What the archive commands tell the user, in the dialogs' message boxes and
// on albumry-tool's standard error alike. The not-open texts, the question
// and the cancelled texts serve the CSV commands too.
#pragma once

#include <cstdint>
#include <string>

constexpr const char* EXPORT_CAPTION = "Export";
constexpr const char* IMPORT_CAPTION = "Import";
// Every message of the import itself, after the archive was chosen.
constexpr const char* INSERT_ARCHIVE_CAPTION = "Insert Archive";

constexpr const char* EXPORT_NOT_OPEN_TEXT = "Export Record Database Not Open";
constexpr const char* IMPORT_NOT_OPEN_TEXT = "Import Record Database Not Open";
constexpr const char* NO_ARCHIVE_DATA_TEXT = "Error - No Archive Data";
// The relation is not laid out as an album catalogue (is_album_relation).
constexpr const char* NOT_ALBUM_CATALOGUE_TEXT =
    "Error - Not an Album Database\nIts records are not laid out as albums.";
// Asked before albums are added to a catalogue that already holds some.
constexpr const char* NOT_EMPTY_QUESTION =
    "Warning - Target Database Not Empty."
    "\n   Duplicates may be introduced!\n\n     Do you wish to proceed?";

// Shown in the import's progress dialog once every album is read, while the
// catalogue is written and its indexes are built.
constexpr const char* BUILDING_INDEXES_TEXT = "Building Indexes";
// The user cancelled an import; it stops before it changes anything.
constexpr const char* IMPORT_CANCELLED_TEXT =
    "Import Cancelled\nNothing was added to the catalogue.";

// The user cancelled an export; `file_kept` says whether a file of that name
// (the last complete one) is still there. `file_noun` names the kind of file:
// "archive", "CSV file".
std::string export_cancelled_text(const std::string& file_name, bool file_kept,
                                  const char* file_noun);
// The magic number is not ARCHIVE_MAGIC; `magic_read` is 0 when none could be read.
std::string invalid_archive_text(std::uint32_t magic_read);
// The file is shorter than the albums its header counts.
std::string short_archive_text(const std::string& archive_name, long long length,
                               std::int32_t count);
// Album `number` could not be read while importing; nothing was added.
std::string archive_read_failed_text(const std::string& archive_name, std::int32_t number);
// A catalogue to export, or an archive to import, holds more than ARCHIVE_MAX_ALBUMS.
std::string too_many_albums_text(long long count);
// The archive could not be written to the end; `reason` says why.
std::string archive_write_failed_text(const std::string& archive_name, const std::string& reason);
// Album `number` could not be read from the catalogue while exporting.
std::string catalogue_read_failed_text(const std::string& archive_name, std::int32_t number,
                                       const std::string& reason);
