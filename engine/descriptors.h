// Reading a relation's header and descriptors into a handle: the layout that
// every later access computes addresses from.
#pragma once

#include "engine/relation.h"

// Fills the handle's counts, data_start, per-field and per-index tables and
// key_spec texts from the file, applying the record layout rule. Returns 0, or
// RS_BAD_FORMAT for a file the handle cannot hold: more than MAX_FIELDS fields,
// MAX_INDEXES indexes or MAX_KEY_FIELDS key fields; a name without its end
// inside its 20-byte window; a header or descriptor beyond the end of the
// file; a key field number outside the field list; a record or slot of
// LAYOUT_LIMIT bytes or more; or a record area that starts inside the header
// or the descriptors. Reads only; writes nothing to the file.
int read_descriptors(HFILE file, Relation& relation);
