// The walk every export makes, whatever it writes (an archive, a CSV file):
// every album of a catalogue in the order of one index, under one read hold,
// with the progress and the Cancel of archive_transfer.h, and the helpers
// for writing the file and giving it its name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "archive/transfer/archive_transfer.h"
#include "catalogue/album.h"

// What an export does at each step of the walk. Each returns the error for
// the user, which stops the walk, or "".
struct ExportSteps {
    // Before the first album, with the number of albums the walk will give.
    std::function<std::string(std::int32_t count)> begin;
    // Writes album `number` (from 1).
    std::function<std::string(const AlbumRecord& album, std::int32_t number)> write;
    // The error when album `number` cannot be read from the catalogue, for `reason`.
    std::function<std::string(std::int32_t number, const std::string& reason)> read_failed;
};

// Why `relation` cannot be walked at all (not an album catalogue, its count
// unreadable), or "" with its album count in `count`. The engine's count,
// not one kept elsewhere: an export holds exactly the albums the file holds.
std::string walk_refusal(Relation* relation, std::int32_t& count);

// Runs `steps` over every album of `relation` in the order of index `index`.
// Under the read hold no writer in any program changes the catalogue, so the
// count given to `begin` is the number of albums the walk finds. Stops at the first album that
// cannot be read, at an index that leads back to an album already given, at
// an error of a step, or when `progress` (which may be null) says Cancel.
// The catalogue is not changed; its current record is left on the last album given.
ArchiveResult walk_for_export(Relation* relation, int index, const ExportSteps& steps,
                              const ArchiveProgress* progress);

// Writes all `size` bytes at `offset` through `access`; on failure puts the
// system's reason into `reason`.
bool write_whole(FileAccess& access, HFILE file, std::uint64_t offset, const void* bytes,
                 std::size_t size, std::string& reason);

// Closes `file`, opened with file_open_replacement, after an export that was
// `complete` or not: a complete file takes the place of the file of its name,
// an incomplete one is dropped. Returns the system's reason when a complete
// file could not be closed or put in place (then it is not there), else "".
std::string finish_exported_file(HFILE file, FileReplacement& replacement, bool complete);
