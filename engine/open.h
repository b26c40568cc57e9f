// The steps of opening and closing a relation, named for the other engine files.
#pragma once

#include "engine/open_relation.h"

// Checks made before a handle exists: registry room, the file opens for
// reading and writing, it has two bytes, the signature, no exclusive lock,
// fewer than 63 users. Returns the open file, or HFILE_ERROR with the status set.
HFILE probe_relation_file(const char* file_name, FileAccess& access);

// Reads the first two bytes of an open file: 0 with the lock byte in
// *lock_byte when the signature is there, RS_CANNOT_READ when the file is
// shorter, RS_BAD_FORMAT when the signature is wrong.
int read_signature(FileAccess& access, HFILE file, std::uint8_t* lock_byte);

// Gives back this relation's user (count − 1, not below 0, LK_EXCLUSIVE
// cleared, LK_TEMP kept; nothing for a read-only one) and closes its file. 0,
// or RS_CANNOT_WRITE when the byte could not be written back.
int release_file(OpenRelation& relation);
