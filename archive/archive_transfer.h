// Moving albums between an open catalogue and an archive file (format in
// archive/archive_format.h). The Export and Import commands run these inside
// their progress dialogs; albumry-tool runs them from the command line. The
// file is opened and closed by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/relation.h"
#include "platform/file.h"

// Told the number (from 1) of each album as it is written or added.
using ArchiveProgress = std::function<void(std::int32_t album)>;

// Asked whether to add albums to a catalogue that already holds some; true to go on.
using ConfirmNotEmpty = std::function<bool(const char* question)>;

struct ArchiveResult {
    bool complete = false;    // every album was written, or added
    std::int32_t albums = 0;  // albums written to the archive, or added to the catalogue
    std::string error;        // what went wrong, for the user; empty when nothing did
};

// Why `relation` cannot be exported at all (not an album catalogue, more
// albums than an archive holds, its count unreadable), or "" when it can.
// Asked before the archive file is created, so that a refusal leaves an
// existing archive of that name as it was.
std::string export_refusal(Relation& relation);

// Writes every album of `relation` to `file` (opened for writing, empty), in
// the order of index `index`, header first, after export_refusal found
// nothing against it. Stops at the first album that cannot be read or written; the
// error names `archive_name`. The catalogue is not changed; its current
// record is left on the last album written.
ArchiveResult export_albums(Relation& relation, int index, HFILE file,
                            const std::string& archive_name, const ArchiveProgress& progress);

// Closes the archive that export_albums wrote into `file`, opened with
// file_open_replacement: a complete archive takes the place of the file of
// its name, an incomplete one is dropped and an archive of that name stays as
// it was. A close or a replacing that fails after a complete export means the
// archive is not there: reported as a failed write.
void close_exported_archive(HFILE file, FileReplacement& replacement,
                            const std::string& archive_name, ArchiveResult& result);

// Adds every album of the archive in `file` to `relation`, each with a new
// serial number. Before adding anything it checks the magic number, that the
// header counts some albums and no more than an archive can hold, that the
// file holds them all and that the relation is an album catalogue; then, when
// the catalogue already has albums, it asks `confirm` (a refusal ends it with
// no error). An album that cannot be read or added stops the import; the
// albums added before it stay and are counted in the result.
ArchiveResult import_albums(Relation& relation, HFILE file, const std::string& archive_name,
                            const ConfirmNotEmpty& confirm, const ArchiveProgress& progress);
