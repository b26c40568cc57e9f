// Moving through the catalogue in the order of index_choice: line steps,
// jumps to either end and thumb moves of scroll bar 738. record_position
// follows the engine's current record one step at a time; only albums that
// pass the record filter reach the screen.
#pragma once

#include <cstdint>

#include "platform/window.h"

// rel_select of `command` on index_choice into current_album. Browsing does
// not examine the status: at either end the engine keeps its current record
// and reads it again, and the position bounds keep the steps inside the index.
void read_album(int command);

// record_count becomes the engine's count of the moment: other programs add
// and delete too, and every album must be reachable.
void update_record_count();

// Steps forward (back) until an album passes the filter or the last (first)
// album has been read; that album stays in current_album even when it was
// not shown. True when an album was shown.
bool step_next(HWND dialog);
bool step_previous(HWND dialog);

// The first album of the index, or the first after it that passes.
bool show_first_passing_album(HWND dialog);
// The last album of the index, or the last before it that passes.
bool show_last_passing_album(HWND dialog);

// Walks the engine to the album at `position` (1..record_count), reading it
// into current_album, without testing the filter on the way.
void walk_to_position(std::int32_t position);

// WM_VSCROLL from scroll bar 738: `code` is the SB_ code, `thumb` the thumb's
// position for SB_THUMBPOSITION and SB_THUMBTRACK.
void scroll_albums(HWND dialog, int code, LPARAM thumb);
