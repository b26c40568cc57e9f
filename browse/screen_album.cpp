#include "browse/screen_album.h"

#include "appstate/catalogue_state.h"
#include "browse/album_display.h"
#include "browse/navigation.h"
#include "filedlg/catalogue_session.h"

namespace {

// Finds the album with serial number `serial` in index order and makes it the
// engine's current record and current_album, with record_position its place.
// False when no album has it any more.
bool find_by_serial(std::int32_t serial) {
    if (rel_begin_read(db_relation) != 0) return false;
    AlbumRecord album{};
    std::int32_t position = 0;
    bool found = false;
    for (int command = SEL_FIRST;
         !found && rel_select(db_relation, index_choice, &album, command, nullptr) == RS_OK;
         command = SEL_NEXT) {
        ++position;
        found = album.seq_num == serial;
    }
    rel_end_read(db_relation);
    if (!found) return false;
    current_album = album;
    record_position = position;
    return true;
}

// Makes current the album whose key follows `gone`'s, or the last album; the
// boxes are emptied when none is left.
void take_the_place_of(const AlbumRecord& gone) {
    AlbumRecord album{};
    if (rel_select(db_relation, index_choice, &album, SEL_GREATER_EQUAL, &gone) == RS_OK ||
        rel_select(db_relation, index_choice, &album, SEL_LAST, nullptr) == RS_OK) {
        current_album = album;
        record_position = rel_position(db_relation, index_choice);
    } else {
        clear_album(current_album);
        record_position = 0;
    }
}

}  // namespace

void remember_album_on_screen(const AlbumRecord& album) {
    album_on_screen = {true, album};
}

void forget_album_on_screen() {
    album_on_screen = {};
}

int recall_album_on_screen() {
    if (!album_on_screen.shown) return RS_NO_CURRENT;
    int status = rel_find_record(db_relation, index_choice, &album_on_screen.album);
    if (status != RS_OK) return status;
    current_album = album_on_screen.album;
    const std::int32_t position = rel_position(db_relation, index_choice);
    if (position < 1) return rel_status;
    record_position = position;
    return RS_OK;
}

bool show_album_as_it_stands(HWND dialog) {
    const AlbumRecord seen = album_on_screen.album;
    update_record_count();
    const bool still_there = find_by_serial(seen.seq_num);
    if (!still_there) take_the_place_of(seen);
    show_nearest_passing_album(dialog);
    return still_there;
}

void show_nearest_passing_album(HWND dialog) {
    if (record_count > 0) {
        if (show_album(dialog) == 1) return;
        if (step_next(dialog) != Moved::none_shown) return;  // shown, or the user was told
        if (step_previous(dialog) != Moved::none_shown) return;
    }
    AlbumRecord empty{};
    display_album(dialog, empty);
    forget_album_on_screen();
}
