// Adding, updating and deleting records: the steps of rel_add, rel_update and
// rel_delete (engine/relation.h). All changes to records, links and counts are
// made under the file's temporary lock (engine/lock.h), which is released on
// every path after it was taken. Writes that fail or come back short end the
// operation with RS_CANNOT_WRITE; nothing is rolled back (there is no journal),
// but no write follows the failed one except the release of the lock.
//
// Unique indexes are probed before the temporary lock, so that a refused
// record costs no lock, and probed again inside it before anything is
// written, so that two processes cannot both add the same key.
#pragma once

#include <cstdint>

#include "engine/open_relation.h"

constexpr int PREPARE_MONEY = 1;
constexpr int PREPARE_SERIAL = 2;

// PREPARE_MONEY: cuts every FT_MONEY field of the buffer toward zero to whole
// hundredths (v × 100.0 as a 32-bit number, times 0.01); an amount outside
// ±21,474,836.47 is left as it is. PREPARE_SERIAL: stores next_serial into
// every FT_SERIAL field and, when there is one, advances next_serial by one.
// 0, or RS_NULL_RECORD (status set) when `record` is null.
int prepare_record(OpenRelation& relation, void* record, int pass);

// 0 when index `index` accepts the record's key (duplicates allowed, or no
// other record than `excluded` holds it); −1 with the status set to
// RS_DUPLICATE, RS_NO_MEMORY or the failure of the probe.
int check_unique(OpenRelation& relation, const void* record, int index, std::uint32_t excluded);

// Writes a new slot behind the last one (fresh link blocks, then the record)
// and only then counts it in num_records. Returns its record number, or 0 on a
// failure (kept in relation.op.fault); num_records is then unchanged.
std::uint32_t append_slot(OpenRelation& relation, const void* record);

// Closes the gap of the unlinked record `freed`: copies the last slot into it,
// re-points the links and root pointers that named the last record, moves
// current_record along, and only then lowers num_records. A crash in between
// leaves the last record twice, never lost.
void compact_slots(OpenRelation& relation, std::uint32_t freed);
