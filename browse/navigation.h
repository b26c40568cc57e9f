// Moving through the catalogue in the order of index_choice: line steps,
// jumps to either end and thumb moves of scroll bar 738. Only albums that
// pass the record filter reach the screen.
//
// Each move reads under one reader's hold on the catalogue, so it waits at
// most once (when another program is changing it) and sees one catalogue: a
// line step reads one album at a time with rel_select, a jump or a thumb move
// goes to its place in one descent (rel_select_position). After every read
// record_position is the exact place of current_album, whatever changed the
// catalogue before. A read that fails moves nothing: current_album,
// record_position, the screen and the thumb stay as they were, and the user
// is told once for the move (for a thumb drag, when it ends).
#pragma once

#include "platform/window.h"

enum class Moved {
    shown,       // an album was put on screen
    none_shown,  // no album read passed the filter, or there was none to read
    unreadable,  // the catalogue could not be read; the user has been told
};

// record_count becomes the engine's count of the moment: other programs add
// and delete too, and every album must be reachable.
void update_record_count();

// Steps forward (back) until an album passes the filter or the last (first)
// album has been read; that album stays in current_album even when it was
// not shown.
Moved step_next(HWND dialog);
Moved step_previous(HWND dialog);

// The first album of the index, or the first after it that passes. In an
// empty catalogue current_album becomes the empty album, at place 1.
Moved show_first_passing_album(HWND dialog);
// The last album of the index, or the last before it that passes.
Moved show_last_passing_album(HWND dialog);

// The query dialog starts browsing: no thumb drag is under way, and the first
// album that passes is shown.
void start_browsing(HWND dialog);

// WM_VSCROLL from scroll bar 738: `code` is the SB_ code, `thumb` the thumb's
// position for SB_THUMBPOSITION and SB_THUMBTRACK. A thumb on an album that
// fails the filter leaves the screen and the thumb on the album shown, with
// current_album and record_position on the album under the thumb.
void scroll_albums(HWND dialog, int code, LPARAM thumb);
