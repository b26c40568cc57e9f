// The two commands that work on catalogue files without the engine: writing
// the empty-catalogue image into a new file (Create) and resetting a file's
// lock_byte to 0 after programs ended without closing it (Blast). The dialogs
// of the application and albumry-tool both call these.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/schema_image.h"
#include "engine/relation.h"
#include "platform/file/file_access.h"

enum class CreateOutcome {
    created,
    no_image,      // the image is missing or shorter than SCHEMA_IMAGE_SIZE
    write_failed,  // the disk took fewer bytes than the image
};

// Writes the first SCHEMA_IMAGE_SIZE bytes of `image` (the resource may be
// longer) from offset 0 of `file`, which was opened (and emptied) for
// writing, through `access`.
CreateOutcome write_empty_catalogue(HFILE file, std::span<const std::uint8_t> image,
                                    FileAccess& access = system_file_access());

enum class BlastOutcome {
    blasted,
    not_catalogue,  // no signature, or a header and descriptors the engine refuses: nothing written
    too_short,      // no lock_byte to reset: nothing written
    read_failed,    // nothing written
    write_failed,   // the byte could not be written
};

struct BlastResult {
    BlastOutcome outcome = BlastOutcome::read_failed;
    // RS_OK when blasted; otherwise the engine's status for the same file
    // (RS_BAD_FORMAT, RS_CANNOT_READ, RS_CANNOT_WRITE), as rel_open would give it.
    int status = RS_CANNOT_READ;
    std::uint8_t lock_byte = 0;  // as found, when it could be read
    std::string report;          // the text shown to the user, whole
};

// Reads the lock_byte of `file` (opened for reading and writing), reports
// what it held in words, and writes 0 over it: no users, no temporary lock,
// no exclusive lock. Only a file that the engine would load is changed: its
// signature and its header and descriptors are verified as an open verifies
// them first, and any other file is left untouched with the reason in the
// report. `name` is the file name as the user gave it, for the report.
BlastResult blast_catalogue(HFILE file, std::string_view name);

// How many handles running programs hold the catalogue open now (the live
// users, whatever the count in its lock_byte says, which crashes leave
// behind), or −1 when the system cannot tell. For a name: 0 when no such file
// can be opened. Create must not empty a file in use, and Blast asks first.
long catalogue_users(HFILE file);
long catalogue_users(const char* name);
