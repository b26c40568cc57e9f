// Building the index trees whole from their records, for the bulk work of
// the engine: loading many records at once (engine/add_many.h) and repair
// (engine/repair.h). Single adds, updates and deletes keep the one-at-a-time
// algorithms of engine/tree.h.
//
// Why build: keeping every node's subtrees within one record of each other
// while records arrive one at a time costs a number of link changes that grows
// almost like N per insertion, and most for keys that arrive in order, as an
// archive's do. A tree of that shape is built directly from the records in
// key order: sort the record numbers (N log N comparisons, about N for input
// already in order), then hang the middle record of every range at the top of
// that range. The result meets every invariant of engine/tree.h.
//
// A build first makes every link block in memory, reading only; the caller
// then writes them where and when its order of writes wants them (see
// engine/add_many.cpp and engine/repair.cpp). While they are being written
// an index is neither the old tree nor the new one; callers hold LK_TEMP.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/open_relation.h"

// The records a build orders: 1 .. count. Those up to `in_file` are read from
// the file; the others are not written yet and lie back to back in
// `pending` (record_length bytes each, record in_file + 1 first).
struct BuildInput {
    std::uint32_t count = 0;
    std::uint32_t in_file = 0;
    const unsigned char* pending = nullptr;
};

// The link blocks a build makes. Invariant: `blocks` holds, for each record 1
// .. count in turn, its index_count link blocks laid out as at the start of
// its slot; roots[i] is the record at the root of index i (0 when count is 0).
struct BuiltLinks {
    std::uint32_t count = 0;
    std::uint32_t stride = 0;  // index_count × 13 bytes per record
    std::vector<unsigned char> blocks;
    std::uint32_t roots[MAX_INDEXES] = {};

    const unsigned char* of(std::uint32_t record) const {
        return blocks.data() + static_cast<std::size_t>(record - 1) * stride;
    }
};

// Sorts the records of `input` by every index (equal keys in record order)
// and makes their link blocks and roots in `links`. Reads only: the records
// in the file must be readable (op.records >= in_file). Memory: 36 bytes a
// record while one index is sorted, 4 for each index sorted before it; then
// the link blocks, 13 bytes a record for each index. 0, or the status of the
// failure (also kept in relation.op.fault): RS_CORRUPT_INDEX for a key that
// cannot be read, RS_NO_MEMORY.
int build_links(OpenRelation& relation, const BuildInput& input, BuiltLinks& links);

// Writes the link blocks of records `first` .. `last` (all in the file), in
// slot order, one write per record; then, with write_built_roots, the roots.
void write_built_links(OpenRelation& relation, const BuiltLinks& links, std::uint32_t first,
                       std::uint32_t last);
void write_built_roots(OpenRelation& relation, const BuiltLinks& links);

// Builds every index of `relation` over records 1 .. `records` and writes
// every link block, then every root pointer. 0, or the status of the failure.
int build_indexes(OpenRelation& relation, std::uint32_t records);
