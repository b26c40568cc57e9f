// Adding many records in one operation: what Import uses to load an archive.
// The records are appended as slots and the indexes are then rebuilt over the
// whole relation (engine/index_build.h), or, for a few records into a large
// relation, linked one at a time (engine/tree.h), whichever costs less.
//
// All or nothing: other processes see the relation as it was before or as it
// is after, never between, because the whole load runs under one hold of the
// temporary lock; a crash at any moment leaves the old relation, or a state
// that repair (engine/repair.h) turns into the old or the new one. The order
// of the writes that makes this so is described in engine/add_many.cpp.
#pragma once

#include <cstdint>

#include "engine/relation.h"

// rel_add_many (engine/relation.h) with the way the new records are linked
// chosen: only the benchmark and the tests choose anything but the measured
// rule.
enum class Linking { by_rule, build_all, one_at_a_time };
int add_many(Relation* relation, void* records, std::uint32_t count, Linking linking);

// Whether linking `added` new records one at a time into a relation of
// `existing` records costs less than building its indexes over all of them:
// a rule fitted to measurements (bench/RESULTS.md, "Import and repair").
bool link_one_at_a_time(std::uint32_t existing, std::uint32_t added);
