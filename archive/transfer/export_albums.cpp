#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "archive/transfer/archive_format.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer/archive_transfer.h"
#include "catalogue/album.h"

namespace {

// Writes all `size` bytes; on failure puts the system's reason into `reason`.
bool write_whole(FileAccess& access, HFILE file, std::uint64_t offset, const void* bytes,
                 std::size_t size, std::string& reason) {
    errno = 0;
    const long written = access.write_at(file, offset, bytes, size);
    if (written == static_cast<long>(size)) return true;
    if (errno != 0) {
        reason = std::strerror(errno);
    } else if (written < 0) {
        reason = "the system refused the write";
    } else {
        reason =
            "only " + std::to_string(written) + " of " + std::to_string(size) + " bytes were taken";
    }
    return false;
}

// The refusal of export_refusal, with the album count when there is none.
// The engine's count, not one kept elsewhere: the archive must hold exactly
// the albums the file holds now.
std::string check_exportable(Relation* relation, std::int32_t& count) {
    if (!is_album_relation(relation)) return NOT_ALBUM_CATALOGUE_TEXT;
    count = rel_count(relation);
    if (count < 0) return rel_message;
    if (count > ARCHIVE_MAX_ALBUMS) return too_many_albums_text(count);
    return "";
}

}  // namespace

std::string export_refusal(Relation* relation) {
    std::int32_t count = 0;
    return check_exportable(relation, count);
}

namespace {

// export_albums under the reader's hold.
ArchiveResult export_held(FileAccess& access, Relation* relation, int index, HFILE file,
                          const std::string& archive_name, const ArchiveProgress* progress) {
    ArchiveResult result;
    std::int32_t count = 0;
    result.error = check_exportable(relation, count);
    if (!result.error.empty()) return result;

    std::string reason;
    const ArchiveHeaderBlock header = format_archive_header(count);
    if (!write_whole(access, file, 0, header.data(), header.size(), reason)) {
        result.error = archive_write_failed_text(archive_name, reason);
        return result;
    }
    AlbumRecord album{};
    // Serials are unique: one met again means the walk has come back round.
    std::unordered_set<std::int32_t> serials_written;
    for (std::int32_t number = 1; number <= count; ++number) {
        // A failed select leaves the buffer holding the previous album; writing
        // it again would make a wrong archive look whole.
        if (rel_select(relation, index, &album, number == 1 ? SEL_FIRST : SEL_NEXT, nullptr) !=
            RS_OK) {
            result.error = catalogue_read_failed_text(archive_name, number, rel_message);
            return result;
        }
        if (!serials_written.insert(album.seq_num).second) {
            result.error = catalogue_read_failed_text(
                archive_name, number,
                "the index leads back to an earlier album (serial " +
                    std::to_string(album.seq_num) + "); repair the catalogue and export again");
            return result;
        }
        if (progress != nullptr && progress->album) progress->album(number);
        if (!write_whole(access, file, archive_album_offset(number), &album, sizeof album,
                         reason)) {
            result.error = archive_write_failed_text(archive_name, reason);
            return result;
        }
        result.albums = number;
        if (number % PROGRESS_STRIDE == 0 && progress != nullptr && progress->go_on &&
            !progress->go_on()) {
            result.cancelled = true;
            return result;
        }
    }
    result.complete = true;
    return result;
}

}  // namespace

ArchiveResult export_albums(Relation* relation, int index, HFILE file,
                            const std::string& archive_name, const ArchiveProgress* progress,
                            FileAccess& access) {
    // One catalogue from the first album to the last: writers in other
    // programs wait until the walk is done, and the count read here is the
    // number of albums the walk finds.
    if (rel_begin_read(relation) != 0) {
        ArchiveResult result;
        result.error = catalogue_read_failed_text(archive_name, 1, rel_message);
        return result;
    }
    ArchiveResult result = export_held(access, relation, index, file, archive_name, progress);
    rel_end_read(relation);
    return result;
}

void close_exported_archive(HFILE file, FileReplacement& replacement,
                            const std::string& archive_name, ArchiveResult& result) {
    if (file_finish_replacement(file, replacement, result.complete) == 0 || !result.complete) {
        return;
    }
    result.complete = false;
    result.error =
        archive_write_failed_text(archive_name, errno != 0 ? std::strerror(errno) : "close failed");
}
