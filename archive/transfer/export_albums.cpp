/*
 * Exports a catalogue to an archive by giving walk_for_export the archive-specific ExportSteps.
 * Those steps write the header at offset 0 and each album at its own computed offset, all through
 * the given FileAccess. Walk and write failures come back as archive messages naming the file.
 * Afterwards close_exported_archive turns a failed close or replacement into a write error, so the
 * caller sees one result.
 */
#include "archive/transfer/archive_format.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer/archive_transfer.h"
#include "archive/transfer/export_walk.h"

std::string export_refusal(Relation* relation) {
    std::int32_t count = 0;
    std::string refusal = walk_refusal(relation, count);
    // The count is meaningful only when walk_refusal returned "", so the size limit is checked
    // only then.
    if (refusal.empty() && count > ARCHIVE_MAX_ALBUMS) refusal = too_many_albums_text(count);
    return refusal;
}

ArchiveResult export_albums(Relation* relation, int index, HFILE file,
                            const std::string& archive_name, const ArchiveProgress* progress,
                            FileAccess& access) {
    ExportSteps steps;
    steps.begin = [&](std::int32_t count) -> std::string {
        // The count is read again under the walk's read hold, so the limit is checked here too and
        // not only in export_refusal.
        if (count > ARCHIVE_MAX_ALBUMS) return too_many_albums_text(count);
        const ArchiveHeaderBlock header = format_archive_header(count);
        std::string reason;
        // The header block is written whole at offset 0 before any album.
        if (!write_whole(access, file, 0, header.data(), header.size(), reason)) {
            return archive_write_failed_text(archive_name, reason);
        }
        return "";
    };
    steps.write = [&](const AlbumRecord& album, std::int32_t number) -> std::string {
        std::string reason;
        // Each album goes to the offset given by its number, not after the last write, so the file
        // layout depends only on album numbers.
        if (!write_whole(access, file, archive_album_offset(number), &album, sizeof album,
                         reason)) {
            return archive_write_failed_text(archive_name, reason);
        }
        return "";
    };
    steps.read_failed = [&](std::int32_t number, const std::string& reason) {
        return catalogue_read_failed_text(archive_name, number, reason);
    };
    return walk_for_export(relation, index, steps, progress);
}

void close_exported_archive(HFILE file, FileReplacement& replacement,
                            const std::string& archive_name, ArchiveResult& result) {
    const std::string reason = finish_exported_file(file, replacement, result.complete);
    if (reason.empty()) return;
    // Clearing complete makes a finished export whose file did not reach its place count as
    // failed.
    result.complete = false;
    result.error = archive_write_failed_text(archive_name, reason);
}
