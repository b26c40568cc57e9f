#include "browse/navigation.h"

#include <algorithm>

#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "browse/album_display.h"
#include "filedlg/catalogue_session.h"

namespace {

// One move's hold on the catalogue, taken before its first read.
class MoveHold {
  public:
    MoveHold() : status_(rel_begin_read(db_relation) == 0 ? RS_OK : rel_status) {}
    ~MoveHold() {
        if (status_ == RS_OK) rel_end_read(db_relation);
    }
    MoveHold(const MoveHold&) = delete;
    MoveHold& operator=(const MoveHold&) = delete;
    int status() const { return status_; }

  private:
    int status_;
};

// A thumb drag whose read failed reads no more until it ends, and is told
// then, once. RS_OK while no drag has failed.
int failed_drag_status = RS_OK;

void tell_unreadable(HWND dialog, int status) {
    message_buffer = "The album could not be read:\n";
    message_buffer += rel_status_text(status);
    message_buffer += ".\nThe album on screen and its place are as they were.";
    message_box(dialog, message_buffer, "Database Display", MB_ICONEXCLAMATION);
}

// The reads and moves below run under the move's hold. A read answers RS_OK
// with current_album and record_position moved to the album read, or the
// failure with both as they were; a move sets `status` when it could not read.

int read_step(int command) {
    AlbumRecord album{};
    const int status = rel_select(db_relation, index_choice, &album, command, nullptr);
    if (status != RS_OK) return status;
    const std::int32_t place = rel_position(db_relation, index_choice);
    if (place < 1) return place == 0 ? RS_NOT_FOUND : rel_status;
    current_album = album;
    record_position = place;
    return RS_OK;
}

int read_at(std::int32_t position) {
    AlbumRecord album{};
    const int status = rel_select_position(db_relation, index_choice, &album, position);
    if (status != RS_OK) return status;
    current_album = album;
    record_position = position;
    return RS_OK;
}

Moved next_passing(HWND dialog, int& status) {
    update_record_count();
    while (record_position < record_count) {
        status = read_step(SEL_NEXT);
        if (status != RS_OK) return Moved::unreadable;
        if (show_album(dialog) == 1) return Moved::shown;
    }
    return Moved::none_shown;
}

Moved previous_passing(HWND dialog, int& status) {
    update_record_count();
    while (record_position > 1) {
        status = read_step(SEL_PREVIOUS);
        if (status != RS_OK) return Moved::unreadable;
        if (show_album(dialog) == 1) return Moved::shown;
    }
    return Moved::none_shown;
}

// An empty catalogue shows the empty album, when it passes the filter.
Moved show_empty_catalogue(HWND dialog) {
    clear_album(current_album);
    record_position = 1;
    return show_album(dialog) == 1 ? Moved::shown : Moved::none_shown;
}

Moved first_passing(HWND dialog, int& status) {
    update_record_count();
    if (record_count == 0) return show_empty_catalogue(dialog);
    status = read_at(1);
    if (status != RS_OK) return Moved::unreadable;
    return show_album(dialog) == 1 ? Moved::shown : next_passing(dialog, status);
}

Moved last_passing(HWND dialog, int& status) {
    update_record_count();
    if (record_count == 0) return show_empty_catalogue(dialog);
    status = read_at(record_count);
    if (status != RS_OK) return Moved::unreadable;
    return show_album(dialog) == 1 ? Moved::shown : previous_passing(dialog, status);
}

// The album the thumb was put on (clamped to the catalogue): current_album
// and record_position follow it even when it fails the filter and the screen
// keeps the album shown before. One read, also when the thumb stays.
Moved album_under_thumb(HWND dialog, LPARAM thumb, int& status) {
    update_record_count();
    if (record_count == 0) return show_empty_catalogue(dialog);
    status = read_at(static_cast<std::int32_t>(std::clamp<LPARAM>(thumb, 1, record_count)));
    if (status != RS_OK) return Moved::unreadable;
    return show_album(dialog) == 1 ? Moved::shown : Moved::none_shown;
}

enum class Telling { now, when_the_drag_ends };

// Runs `move` under one hold and tells a failure once the hold is let go:
// no other program waits on this one while the user reads the box.
template <typename Move>
Moved run_move(HWND dialog, Move move, Telling telling = Telling::now) {
    int status = RS_OK;
    Moved moved = Moved::unreadable;
    {
        const MoveHold hold;
        status = hold.status();
        if (status == RS_OK) moved = move(status);
    }
    if (moved != Moved::unreadable) return moved;
    if (telling == Telling::now) {
        tell_unreadable(dialog, status);
    } else {
        failed_drag_status = status;
    }
    return moved;
}

void move_to_thumb(HWND dialog, int code, LPARAM thumb) {
    if (failed_drag_status != RS_OK) {
        if (code == SB_THUMBTRACK) return;
        const int status = failed_drag_status;
        failed_drag_status = RS_OK;
        tell_unreadable(dialog, status);  // the thumb stays on the album shown
        return;
    }
    run_move(
        dialog, [&](int& status) { return album_under_thumb(dialog, thumb, status); },
        code == SB_THUMBTRACK ? Telling::when_the_drag_ends : Telling::now);
}

}  // namespace

void update_record_count() {
    const std::int32_t live = rel_count(db_relation);
    if (live >= 0) record_count = live;
}

Moved step_next(HWND dialog) {
    return run_move(dialog, [&](int& status) { return next_passing(dialog, status); });
}

Moved step_previous(HWND dialog) {
    return run_move(dialog, [&](int& status) { return previous_passing(dialog, status); });
}

Moved show_first_passing_album(HWND dialog) {
    return run_move(dialog, [&](int& status) { return first_passing(dialog, status); });
}

Moved show_last_passing_album(HWND dialog) {
    return run_move(dialog, [&](int& status) { return last_passing(dialog, status); });
}

void start_browsing(HWND dialog) {
    failed_drag_status = RS_OK;
    show_first_passing_album(dialog);
}

void scroll_albums(HWND dialog, int code, LPARAM thumb) {
    if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) failed_drag_status = RS_OK;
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
            move_to_thumb(dialog, code, thumb);
            break;
        default:
            break;
    }
}
