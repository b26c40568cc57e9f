#include <algorithm>
#include <memory>

#include "archive/transfer/archive_format.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer/archive_transfer.h"
#include "archive/transfer/import_steps.h"
#include "catalogue/album.h"
#include "engine/relation.h"

namespace {

// The archive's header and its size, checked before anything is added.
// Returns the error for the user, or "" with the album count in `count`.
std::string check_archive(FileAccess& access, HFILE file, const std::string& archive_name,
                          std::int32_t& count) {
    // A file shorter than the header block reads as zeros after its end.
    ArchiveHeaderBlock block{};
    access.read_at(file, 0, block.data(), block.size());
    const ArchiveHeader header = parse_archive_header(block);
    if (header.numbers_read < 2 || header.magic != ARCHIVE_MAGIC) {
        return invalid_archive_text(header.numbers_read < 2 ? 0 : header.magic);
    }
    if (header.numbers_read < 3 || header.count == 0) return NO_ARCHIVE_DATA_TEXT;
    if (header.count > static_cast<std::uint32_t>(ARCHIVE_MAX_ALBUMS)) {
        return too_many_albums_text(header.count);
    }
    count = static_cast<std::int32_t>(header.count);
    const long long length = access.length(file);
    if (length < 0 || static_cast<std::uint64_t>(length) < archive_length(count)) {
        return short_archive_text(archive_name, length < 0 ? 0 : length, count);
    }
    return "";
}

// Reads albums 1 .. `count` of the archive into `albums` (`count` of them),
// telling `progress` of each. Returns the error for the user, or "" when all
// were read or the user cancelled (then `cancelled` is set).
std::string read_albums(FileAccess& access, HFILE file, const std::string& archive_name,
                        std::int32_t count, AlbumRecord* albums, const ArchiveProgress* progress,
                        bool& cancelled) {
    // Reads of a few hundred kilobytes; the progress goes album by album.
    constexpr std::int32_t ALBUMS_PER_READ = 1024;
    for (std::int32_t first = 1; first <= count; first += ALBUMS_PER_READ) {
        const std::int32_t wanted = std::min(ALBUMS_PER_READ, count - first + 1);
        const std::size_t bytes = static_cast<std::size_t>(wanted) * ARCHIVE_RECORD_SIZE;
        const long got =
            access.read_at(file, archive_album_offset(first), &albums[first - 1], bytes);
        if (got != static_cast<long>(bytes)) {
            const std::int32_t whole =
                got > 0
                    ? static_cast<std::int32_t>(static_cast<std::size_t>(got) / ARCHIVE_RECORD_SIZE)
                    : 0;
            return archive_read_failed_text(archive_name, first + whole);
        }
        if (progress == nullptr) continue;
        for (std::int32_t number = first; number < first + wanted; ++number) {
            if (progress->album) progress->album(number);
            if (!user_goes_on(progress, number, number == count)) {
                cancelled = true;
                return "";
            }
        }
    }
    return "";
}

}  // namespace

ArchiveResult import_albums(Relation* relation, HFILE file, const std::string& archive_name,
                            const ConfirmNotEmpty& confirm, const ArchiveProgress* progress,
                            FileAccess& access) {
    ArchiveResult result;
    std::int32_t count = 0;
    result.error = check_archive(access, file, archive_name, count);
    if (!result.error.empty()) return result;
    if (!is_album_relation(relation)) {
        result.error = NOT_ALBUM_CATALOGUE_TEXT;
        return result;
    }
    if (!may_add_albums(relation, confirm, result)) return result;

    // Every album is read before the catalogue changes: a failed read or a
    // Cancel leaves it as it was.
    // Not zeroed first: every byte is read from the archive before use.
    const std::unique_ptr<AlbumRecord[]> albums(new AlbumRecord[static_cast<std::size_t>(count)]);
    result.error =
        read_albums(access, file, archive_name, count, albums.get(), progress, result.cancelled);
    if (!result.error.empty() || result.cancelled) return result;

    add_albums(relation, albums.get(), count, progress, result);
    return result;
}
