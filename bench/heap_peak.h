// The heap that the benchmark program's own code takes through operator new
// (the engine's arrays, the archive buffer, the standard containers), with
// its peak: what an import or a repair needs beyond the files it works on.
// SQLite allocates with malloc and counts for itself (sqlite3_memory_highwater).
#pragma once

#include <cstdint>

// Bytes held now through operator new.
std::uint64_t heap_in_use();

// Starts a new peak from what is held now.
void heap_peak_restart();

// The most held at once since the last restart, less what was held then.
std::uint64_t heap_peak_growth();
