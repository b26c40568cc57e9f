// Moving albums between an open catalogue and an archive file (format in
// archive/archive_format.h). The Export and Import commands run these inside
// their progress dialogs; albumry-tool runs them from the command line. The
// file is opened and closed by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/relation.h"
#include "platform/file/file_access.h"

// What a transfer tells its progress dialog as it goes, and how the user
// stops it. Any of the three may be empty.
struct ArchiveProgress {
    // The number (from 1) of each album as it is read or written.
    std::function<void(std::int32_t album)> album;
    // Asked after every PROGRESS_STRIDE albums, and by an import also after
    // its last album is read: the moments to show the progress and to take
    // the user's input. False stops the transfer (Cancel).
    std::function<bool()> go_on;
    // Told when an import has read every album and starts to change the
    // catalogue: from then on it runs to its end.
    std::function<void()> building;
};
constexpr std::int32_t PROGRESS_STRIDE = 64;

// After album `number` (from 1) of a transfer, the last one when `last`:
// asks `progress` whether to go on at the moments go_on describes. False
// when the user cancels.
inline bool user_goes_on(const ArchiveProgress* progress, std::int32_t number, bool last) {
    const bool moment = number % PROGRESS_STRIDE == 0 || last;
    return !(moment && progress != nullptr && progress->go_on && !progress->go_on());
}

// Asked whether to add albums to a catalogue that already holds some; true to go on.
using ConfirmNotEmpty = std::function<bool(const char* question)>;

struct ArchiveResult {
    bool complete = false;    // every album was written, or added
    bool cancelled = false;   // the user stopped it (ArchiveProgress::go_on)
    std::int32_t albums = 0;  // albums written to the archive, or added to the catalogue
    std::string error;        // what went wrong, for the user; empty when nothing did
};

// Why `relation` cannot be exported at all (not an album catalogue, more
// albums than an archive holds, its count unreadable), or "" when it can.
// Asked before the archive file is created, so that a refusal leaves an
// existing archive of that name as it was.
std::string export_refusal(Relation* relation);

// Writes every album of `relation` to `file` (opened for writing, empty), in
// the order of index `index`, header first, after export_refusal found
// nothing against it. Stops at the first album that cannot be read or
// written, with an error that names `archive_name`, or when `progress` says
// Cancel. The catalogue is not changed; its current record is left on the
// last album written. `progress` may be null. The archive is written through `access`.
ArchiveResult export_albums(Relation* relation, int index, HFILE file,
                            const std::string& archive_name, const ArchiveProgress* progress,
                            FileAccess& access = system_file_access());

// Closes the archive that export_albums wrote into `file`, opened with
// file_open_replacement: a complete archive takes the place of the file of
// its name, an incomplete one is dropped and an archive of that name stays as
// it was. A close or a replacing that fails after a complete export means the
// archive is not there: reported as a failed write.
void close_exported_archive(HFILE file, FileReplacement& replacement,
                            const std::string& archive_name, ArchiveResult& result);

// Adds every album of the archive in `file` to `relation`, each with a new
// serial number, in archive order; all of them or none. Before anything is
// added it checks the magic number, that the header counts some albums and
// no more than an archive can hold, that the file holds them all and that the
// relation is an album catalogue; then, when the catalogue already has
// albums, it asks `confirm` (a refusal ends it with no error). It reads every
// album before it changes the catalogue, so that an album that cannot be read
// or a Cancel of `progress` (which may be null) leaves the catalogue file as
// it was, byte for byte. Then one engine operation adds them all
// (rel_add_many); if it fails, none is added. The archive is read through `access`.
ArchiveResult import_albums(Relation* relation, HFILE file, const std::string& archive_name,
                            const ConfirmNotEmpty& confirm, const ArchiveProgress* progress,
                            FileAccess& access = system_file_access());
