// Building an index tree whole from its records, for the bulk work of the
// engine: loading many records at once (engine/add_many.h) and repair
// (engine/repair.h). Single adds, updates and deletes keep the one-at-a-time
// algorithms of engine/tree.h.
//
// Why build: keeping every node's subtrees within one record of each other
// while records arrive one at a time costs a number of link changes that grows
// almost like N per insertion, and most for keys that arrive in order, as an
// archive's do. A tree of that shape is built directly from the records in
// key order: sort the record numbers (N log N comparisons, about N for input
// already in order), then hang the middle record of every range at the root
// of that range. The result meets every invariant of engine/tree.h.
//
// What is written, per index in index order: the link block of every record
// 1 .. `records` (left, right, parent, balance character and side bit), then
// the root pointer. Nothing else: record data, num_records and next_serial
// are the caller's (see the write orders in engine/add_many.cpp and
// engine/repair.cpp). While the link blocks of an index are being written,
// its tree is neither the old one nor the new one; callers hold LK_TEMP.
#pragma once

#include <cstdint>

#include "engine/relation.h"

// Builds every index of `relation` over records 1 .. `records`, which must
// all be readable (op.records >= records). Equal keys stand in slot order.
// 0, or the status of the first failure (also kept in relation.op.fault):
// RS_CORRUPT_INDEX for a key that cannot be read, RS_CANNOT_WRITE,
// RS_NO_MEMORY. Indexes after a failing one are left as they were.
int build_indexes(Relation& relation, std::uint32_t records);
