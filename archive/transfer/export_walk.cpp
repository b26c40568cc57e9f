/*
 * Walks a catalogue for any export. walk_for_export takes the engine's read hold, runs walk_held
 * and always releases the hold. walk_held refuses non-catalogues, gives the count to steps.begin,
 * then selects each album through the index. It stops on a read failure, a repeated serial, a
 * step's error or a Cancel. write_whole turns a partial or failed write into a reason text, and
 * finish_exported_file does the same for the final close and replacement.
 */
#include "archive/transfer/export_walk.h"

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "archive/transfer/archive_messages.h"

std::string walk_refusal(Relation* relation, std::int32_t& count) {
    // The layout check comes first, so rel_count is asked only of an album catalogue.
    if (!is_album_relation(relation)) return NOT_ALBUM_CATALOGUE_TEXT;
    count = rel_count(relation);
    // A negative count is the engine's failure; its text is then in rel_message.
    if (count < 0) return rel_message;
    return "";
}

namespace {

// walk_for_export under the reader's hold.
ArchiveResult walk_held(Relation* relation, int index, const ExportSteps& steps,
                        const ArchiveProgress* progress) {
    ArchiveResult result;
    std::int32_t count = 0;
    result.error = walk_refusal(relation, count);
    // begin runs only when nothing refused the walk; its own error also ends the walk before any
    // album.
    if (result.error.empty()) result.error = steps.begin(count);
    if (!result.error.empty()) return result;

    AlbumRecord album{};
    // Serials are unique: one met again means the walk has come back round.
    std::unordered_set<std::int32_t> serials_given;
    // With a count of 0 the loop never runs and the result is complete with only begin's work
    // done.
    for (std::int32_t number = 1; number <= count; ++number) {
        // A failed select leaves the buffer holding the previous album; writing
        // it again would make a wrong file look whole.
        if (rel_select(relation, index, &album, number == 1 ? SEL_FIRST : SEL_NEXT, nullptr) !=
            RS_OK) {
            result.error = steps.read_failed(number, rel_message);
            return result;
        }
        if (!serials_given.insert(album.seq_num).second) {
            result.error =
                steps.read_failed(number, "the index leads back to an earlier album (serial " +
                                              std::to_string(album.seq_num) +
                                              "); repair the catalogue and export again");
            return result;
        }
        if (progress != nullptr && progress->album) progress->album(number);
        result.error = steps.write(album, number);
        if (!result.error.empty()) return result;
        // albums is set only after the write succeeds, so a Cancel after album 64 reports 64
        // albums written.
        result.albums = number;
        // last is always false here, so go_on is asked only at multiples of PROGRESS_STRIDE.
        if (!user_goes_on(progress, number, false)) {
            result.cancelled = true;
            return result;
        }
    }
    result.complete = true;
    return result;
}

}  // namespace

ArchiveResult walk_for_export(Relation* relation, int index, const ExportSteps& steps,
                              const ArchiveProgress* progress) {
    // One catalogue from the first album to the last: writers in other
    // programs wait until the walk is done.
    if (rel_begin_read(relation) != 0) {
        ArchiveResult result;
        // A failure to take the hold is reported as album 1 failing to read, with the engine's
        // text.
        result.error = steps.read_failed(1, rel_message);
        return result;
    }
    ArchiveResult result = walk_held(relation, index, steps, progress);
    rel_end_read(relation);
    return result;
}

bool write_whole(FileAccess& access, HFILE file, std::uint64_t offset, const void* bytes,
                 std::size_t size, std::string& reason) {
    // errno is cleared first so a value left by an earlier call is not taken as this write's
    // reason.
    errno = 0;
    const long written = access.write_at(file, offset, bytes, size);
    if (written == static_cast<long>(size)) return true;
    if (errno != 0) {
        reason = std::strerror(errno);
    } else if (written < 0) {
        reason = "the system refused the write";
    } else {
        // For example, 100 bytes taken of 512 gives "only 100 of 512 bytes were taken".
        reason =
            "only " + std::to_string(written) + " of " + std::to_string(size) + " bytes were taken";
    }
    return false;
}

std::string finish_exported_file(HFILE file, FileReplacement& replacement, bool complete) {
    // An incomplete export always yields "": the file is being dropped, and a failure to drop it
    // is not reported.
    if (file_finish_replacement(file, replacement, complete) == 0 || !complete) return "";
    return errno != 0 ? std::strerror(errno) : "close failed";
}
