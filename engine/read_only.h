// Read-only access to a relation file for tools that must never change it:
// no user is counted, lock_byte is never written, and the handle is not in
// the registry (so the rel_ operations refuse it). The tree walks, record
// reads and the checker work on such a handle, under the reader's hold of
// engine/lock.h (shared OS locks only); writes through it fail.
#pragma once

#include "engine/relation.h"

// Opens `file_name` for reading and loads its layout. Returns the handle, or
// nullptr with the status set (RS_CANNOT_OPEN, RS_CANNOT_READ, RS_BAD_FORMAT,
// RS_NO_MEMORY). Unlike rel_open it does not refuse a locked or full file.
Relation* rel_open_read_only(const char* file_name);

// Closes the file and discards the handle.
void rel_close_read_only(Relation* relation);
