// Record retrieval. rel_select (engine/relation.h) moves the current record
// and copies it into the caller's buffer. Its checks, in order:
//   handle not open        RS_BAD_RELATION
//   no buffer              RS_NULL_RECORD
//   writer holds LK_TEMP   RS_TEMP_LOCKED (after all polls)
//   index out of range     RS_BAD_INDEX (any command but SEL_CURRENT)
//   command not 0..9       RS_BAD_COMMAND
//   a link or read fails   RS_CORRUPT_INDEX
// After any of these the current record is unchanged and the buffer is not
// touched. Otherwise a found record becomes current (RS_OK) or, when none
// satisfies the command, the current record stays (RS_NOT_FOUND); either way
// the buffer then receives the current record, or keeps what it held when no
// record is current. A current record that another process's deletes have
// moved past the end of the record area counts as no current record.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/open_relation.h"

// The first (direction −1) or last (+1) record of `index`, or 0 when it is empty.
std::uint32_t tree_end(OpenRelation& relation, int index, int direction);

// The record that keyed command `command` (SEL_GREATER_EQUAL .. SEL_EQUAL)
// finds for key record `key` in the subtree below `node`, or 0. Among equal
// keys the first or last of the group, as the command says.
std::uint32_t tree_search(OpenRelation& relation, std::uint32_t node, int index, int command,
                          const void* key);

// Reads the data of record `record` into `buffer` and returns the buffer, or
// nullptr (status kept in relation.op.fault) when it cannot be read.
void* read_record(OpenRelation& relation, std::uint32_t record, void* buffer);

// The data of record `record` in a new buffer of record_length + 1 bytes, or
// nullptr (no memory or unreadable; kept in relation.op.fault).
std::unique_ptr<unsigned char[]> read_record_copy(OpenRelation& relation, std::uint32_t record);
