#include "archive/archive_format.h"
#include "archive/archive_messages.h"
#include "archive/archive_transfer.h"
#include "catalogue/album.h"

namespace {

// The archive's header and its size, checked before anything is added.
// Returns the error for the user, or "" with the album count in `count`.
std::string check_archive(HFILE file, const std::string& archive_name, std::int32_t& count) {
    // A file shorter than the header block reads as zeros after its end.
    ArchiveHeaderBlock block{};
    file_read_at(file, 0, block.data(), block.size());
    const ArchiveHeader header = parse_archive_header(block);
    if (header.numbers_read < 2 || header.magic != ARCHIVE_MAGIC) {
        return invalid_archive_text(header.numbers_read < 2 ? 0 : header.magic);
    }
    if (header.numbers_read < 3 || header.count == 0) return NO_ARCHIVE_DATA_TEXT;
    if (header.count > static_cast<std::uint32_t>(ARCHIVE_MAX_ALBUMS)) {
        return too_many_albums_text(header.count);
    }
    count = static_cast<std::int32_t>(header.count);
    const long long length = file_length(file);
    if (length < 0 || static_cast<std::uint64_t>(length) < archive_length(count)) {
        return short_archive_text(archive_name, length < 0 ? 0 : length, count);
    }
    return "";
}

}  // namespace

ArchiveResult import_albums(Relation& relation, HFILE file, const std::string& archive_name,
                            const ConfirmNotEmpty& confirm, const ArchiveProgress& progress) {
    ArchiveResult result;
    std::int32_t count = 0;
    result.error = check_archive(file, archive_name, count);
    if (!result.error.empty()) return result;
    if (!is_album_relation(relation)) {
        result.error = NOT_ALBUM_CATALOGUE_TEXT;
        return result;
    }
    const std::int32_t existing = rel_count(&relation);
    if (existing < 0) {
        result.error = rel_message;
        return result;
    }
    if (existing != 0 && !(confirm && confirm(NOT_EMPTY_QUESTION))) return result;

    for (std::int32_t number = 1; number <= count; ++number) {
        AlbumRecord album{};
        if (file_read_at(file, archive_album_offset(number), &album, sizeof album) !=
            static_cast<long>(sizeof album)) {
            result.error = archive_read_failed_text(archive_name, number, result.albums);
            return result;
        }
        // The engine gives the album the catalogue's next serial number.
        if (rel_add(&relation, &album) != 0) {
            result.error = rel_message;
            return result;
        }
        result.albums = number;
        if (progress) progress(number);
    }
    result.complete = true;
    return result;
}
