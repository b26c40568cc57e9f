/*
 * Builds the archive commands' error and cancel texts through format_text, each starting with its
 * caption line. The texts name the archive file and the album number involved. Callers put them in
 * ArchiveResult::error or show them directly.
 */
#include "archive/transfer/archive_messages.h"

#include "archive/transfer/archive_format.h"
#include "archive/transfer/format_text.h"

// Both numbers are printed as signed decimals, so the expected magic and the one read sit side by
// side on the second line.
std::string invalid_archive_text(std::uint32_t magic_read) {
    return format_text("%s\nMagic is %d - Got %d", "Error - Invalid Archive",
                       static_cast<int>(ARCHIVE_MAGIC), static_cast<int>(magic_read));
}

std::string short_archive_text(const std::string& archive_name, long long length,
                               std::int32_t count) {
    // The needed size is recomputed from the count with archive_length, the same measure import's
    // check_archive compares the file length against.
    return format_text(
        "Error - Archive Incomplete\n%s holds %lld bytes; its %d albums need %llu.\nNothing was "
        "added.",
        archive_name.c_str(), length, static_cast<int>(count),
        static_cast<unsigned long long>(archive_length(count)));
}

// A number here is the first album of the read that came up short.
std::string archive_read_failed_text(const std::string& archive_name, std::int32_t number) {
    return format_text(
        "Error - Archive Read Failed\nAlbum %d of %s could not be read.\nNothing was added.",
        static_cast<int>(number), archive_name.c_str());
}

std::string too_many_albums_text(long long count) {
    // The count is a long long, so an export's catalogue count and an import's header count both
    // fit without narrowing.
    return format_text("Error - Too Many Albums\n%lld albums; an archive holds at most %d.", count,
                       static_cast<int>(ARCHIVE_MAX_ALBUMS));
}

std::string archive_write_failed_text(const std::string& archive_name, const std::string& reason) {
    return format_text(
        "Error - Archive Not Written\nWriting %s failed: %s.\nThe archive is "
        "incomplete.",
        archive_name.c_str(), reason.c_str());
}

std::string catalogue_read_failed_text(const std::string& archive_name, std::int32_t number,
                                       const std::string& reason) {
    // The arguments follow the format's order: the album number, then the reason, then the archive
    // name last.
    return format_text(
        "Error - Archive Not Written\nAlbum %d could not be read: %s.\n%s is "
        "incomplete.",
        static_cast<int>(number), reason.c_str(), archive_name.c_str());
}

std::string export_cancelled_text(const std::string& file_name, bool file_kept,
                                  const char* file_noun) {
    // For example, ("backup.arc", true, "archive") gives "Export Cancelled\nbackup.arc keeps the
    // archive it held before.", and with false it gives "No archive was written to backup.arc."
    if (file_kept) {
        return format_text("Export Cancelled\n%s keeps the %s it held before.", file_name.c_str(),
                           file_noun);
    }
    return format_text("Export Cancelled\nNo %s was written to %s.", file_noun, file_name.c_str());
}
