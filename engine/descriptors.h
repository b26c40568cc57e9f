// Reading a relation's header and descriptors into a handle: the layout that
// every later access computes addresses from.
//
// The regions of a relation file follow each other in this order, each where
// the header says, without overlapping (gaps between them are allowed):
//   1. the header: its fixed fields and root pointers, 0 .. 26 + 4 × index_count;
//   2. the field descriptors, from field_desc_start;
//   3. the index descriptors, from index_desc_start;
//   4. the record area, from data_start, which lies within the file (a
//      relation without records may end exactly at data_start).
// An empty descriptor list takes no room and may be anywhere. The engine
// writes root pointers and slots while it works; a descriptor that shared
// their bytes would be rewritten under it, so such a file is refused.
#pragma once

#include <string>

#include "engine/open_relation.h"

// Fills the handle's counts, data_start, per-field and per-index tables and
// key_spec texts from the file, applying the record layout rule. Returns 0, or
// RS_BAD_FORMAT for a file the handle cannot hold: more than MAX_FIELDS fields,
// MAX_INDEXES indexes or MAX_KEY_FIELDS key fields; a name without its end
// inside its 20-byte window; a header or descriptor beyond the end of the
// file; a key field number outside the field list; a record or slot of
// LAYOUT_LIMIT bytes or more; or regions out of the order above. `fault`, when
// given, receives the reason in words. Reads only; writes nothing to the file.
int read_descriptors(HFILE file, OpenRelation& relation, std::string* fault = nullptr);
