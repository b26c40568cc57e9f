#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

#include "archive/csv/album_row.h"
#include "archive/csv/csv_messages.h"
#include "archive/csv/csv_reader.h"
#include "archive/csv/csv_transfer.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer/import_steps.h"

namespace {

// Reads the file whole, up to the length it has when the import starts (a
// device that never ends has none). Returns the error for the user, or "".
std::string read_whole(FileAccess& access, HFILE file, const std::string& csv_name,
                       std::string& text) {
    const long long length = access.length(file);
    if (length < 0) return csv_read_failed_text(csv_name, std::strerror(errno));
    text.resize(static_cast<std::size_t>(length));
    constexpr std::size_t PIECE = 1024 * 1024;
    for (std::size_t done = 0; done < text.size();) {
        errno = 0;
        const long got =
            access.read_at(file, done, text.data() + done, std::min(PIECE, text.size() - done));
        if (got <= 0) {
            return csv_read_failed_text(csv_name, got < 0 && errno != 0
                                                      ? std::strerror(errno)
                                                      : "it is shorter than it was");
        }
        done += static_cast<std::size_t>(got);
    }
    return "";
}

std::string header_wanted() {
    std::string names;
    for (const char* column : CSV_COLUMNS)
        names += (names.empty() ? "" : ",") + std::string(column);
    return "the first row must name the columns " + names;
}

// Reads every row of `text` into `albums`, telling `progress` of each.
// Returns the error for the user, or "" when every row made an album or the
// user cancelled (then `cancelled` is set).
std::string read_albums(std::string_view text, const std::string& csv_name,
                        std::vector<AlbumRecord>& albums, const ArchiveProgress* progress,
                        bool& cancelled) {
    CsvReader reader(text);
    std::vector<std::string> fields;
    CsvReader::Read read = reader.next(fields);
    if (read == CsvReader::Read::record && !is_csv_header(fields)) {
        return csv_refused_text(csv_name, reader.line(), nullptr, header_wanted());
    }
    while (read == CsvReader::Read::record &&
           (read = reader.next(fields)) == CsvReader::Read::record) {
        // The count of albums goes into 32-bit numbers, as a catalogue's does.
        if (albums.size() == INT32_MAX) return csv_too_large_text(csv_name);
        AlbumRecord& album = albums.emplace_back();
        const RowProblem problem = album_from_row(fields, album);
        if (!problem.reason.empty()) {
            return csv_refused_text(csv_name, reader.line(), problem.column, problem.reason);
        }
        const auto number = static_cast<std::int32_t>(albums.size());
        if (progress != nullptr && progress->album) progress->album(number);
        if (!user_goes_on(progress, number, false)) {
            cancelled = true;
            return "";
        }
    }
    if (read == CsvReader::Read::broken) {
        return csv_refused_text(csv_name, reader.line(), nullptr, reader.problem());
    }
    if (albums.empty()) return no_csv_albums_text(csv_name);
    // The last pause, as after an archive's last album.
    cancelled = !user_goes_on(progress, static_cast<std::int32_t>(albums.size()), true);
    return "";
}

}  // namespace

ArchiveResult import_csv(Relation* relation, HFILE file, const std::string& csv_name,
                         const ConfirmNotEmpty& confirm, const ArchiveProgress* progress,
                         FileAccess& access) {
    ArchiveResult result;
    if (!is_album_relation(relation)) {
        result.error = NOT_ALBUM_CATALOGUE_TEXT;
        return result;
    }
    // Every row is read and checked before the catalogue changes: a bad row
    // or a Cancel leaves it as it was.
    std::vector<AlbumRecord> albums;
    try {
        std::string text;
        result.error = read_whole(access, file, csv_name, text);
        if (result.error.empty()) {
            result.error = read_albums(text, csv_name, albums, progress, result.cancelled);
        }
    } catch (const std::bad_alloc&) {
        result.error = csv_too_large_text(csv_name);
    }
    if (!result.error.empty() || result.cancelled) return result;

    if (!may_add_albums(relation, confirm, result)) return result;
    add_albums(relation, albums.data(), static_cast<std::int32_t>(albums.size()), progress, result);
    return result;
}
