#include "browse/navigation.h"

#include <algorithm>

#include "appstate/catalogue_state.h"
#include "browse/album_display.h"

namespace {

// The album the thumb was put on: current_album and record_position follow it
// even when it fails the filter and the screen keeps the album shown before.
void move_to_thumb(HWND dialog, LPARAM thumb) {
    update_record_count();
    const std::int64_t last = std::max(record_count, 1);
    walk_to_position(static_cast<std::int32_t>(std::clamp<std::int64_t>(thumb, 1, last)));
    show_album(dialog);
}

}  // namespace

void read_album(int command) {
    rel_select(db_relation, index_choice, &current_album, command, nullptr);
}

void update_record_count() {
    const std::int32_t live = rel_count(db_relation);
    if (live >= 0) record_count = live;
}

bool step_next(HWND dialog) {
    update_record_count();
    while (record_position < record_count) {
        read_album(SEL_NEXT);
        ++record_position;
        if (show_album(dialog) == 1) return true;
    }
    return false;
}

bool step_previous(HWND dialog) {
    update_record_count();
    while (record_position > 1) {
        read_album(SEL_PREVIOUS);
        --record_position;
        if (show_album(dialog) == 1) return true;
    }
    return false;
}

bool show_first_passing_album(HWND dialog) {
    update_record_count();
    reselect_first();
    return show_album(dialog) == 1 || step_next(dialog);
}

bool show_last_passing_album(HWND dialog) {
    update_record_count();
    read_album(SEL_LAST);
    record_position = record_count;
    return show_album(dialog) == 1 || step_previous(dialog);
}

void walk_to_position(std::int32_t position) {
    if (record_position == position) read_album(SEL_CURRENT);
    while (record_position < position) {
        read_album(SEL_NEXT);
        ++record_position;
    }
    while (record_position > position) {
        read_album(SEL_PREVIOUS);
        --record_position;
    }
}

void scroll_albums(HWND dialog, int code, LPARAM thumb) {
    switch (code) {
        case SB_LINEUP:
            step_previous(dialog);
            break;
        case SB_LINEDOWN:
            step_next(dialog);
            break;
        // A click in the shaft goes to the first or the last album, not a page.
        case SB_PAGEUP:
            show_first_passing_album(dialog);
            break;
        case SB_PAGEDOWN:
            show_last_passing_album(dialog);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            move_to_thumb(dialog, thumb);
            break;
        default:
            break;
    }
}
