// The same workload on SQLite, set up as a desktop catalogue would use it:
// one table with the ten album fields, indexes on title and artist,
// journal_mode=WAL, synchronous=OFF, autocommit (every statement is its own
// transaction, visible to other processes when it returns, like every
// Albumry operation), prepared statements, and browsing one row per statement
// with keyset paging on (title, seq).
#pragma once

#include <string>

#include "bench/workload.h"

// Runs every operation of `workload`, plus the one-transaction add, on new
// databases in `directory`.
EngineResults run_sqlite(const Workload& workload, const std::string& directory);
