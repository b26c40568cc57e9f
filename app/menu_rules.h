// Which menu items are available, and the index the catalogue is browsed by.
#pragma once

#include <cstdint>

#include "platform/window.h"

// Sets (never toggles) the catalogue commands from db_is_open: with a
// catalogue open Query, Close, Export, Import (of archives and of CSV files),
// Setup Printer and Print are enabled and Open, Create and Blast grayed;
// without one, the reverse. Exit, Options and Help are left alone.
void apply_availability_rules(HMENU menu);

// Moves the check mark to the item of `index` (IX_ARTIST or
// IX_ALBUM), makes it index_choice and, with a catalogue open, reads
// the first album of that index.
void switch_index(HWND window, std::int16_t index);
