#include "browse/album_editing.h"

#include <string>

#include "appstate/catalogue_state.h"
#include "appstate/query_state.h"
#include "appstate/shell_state.h"
#include "browse/album_display.h"
#include "browse/album_fields.h"
#include "browse/navigation.h"
#include "browse/query_controls.h"
#include "browse/screen_album.h"
#include "filedlg/catalogue_session.h"

namespace {

// The engine call of Add or Update, with its texts.
struct StoreCommand {
    const char* caption;
    const char* refusal;
    const char* success;
};

constexpr StoreCommand ADD_COMMAND{
    "Add", "Index fields - artist and title - must have values\nrecord not added!",
    "Record Added!"};
constexpr StoreCommand UPDATE_COMMAND{
    "Update", "Index fields - artist and title - must have values\nrecord not updated!",
    "Record Updated!"};

void tell(HWND dialog, const char* caption, unsigned icon) {
    message_box(dialog, message_buffer, caption, icon);
}

// What a store function answers when it failed and the user is told
// elsewhere.
constexpr const char* TOLD_ELSEWHERE = "";

// Collects the boxes and hands them to `store`, which answers nullptr when the
// album was stored, else the text to show (TOLD_ELSEWHERE: nothing). Both key
// fields empty are refused before the engine is asked.
template <typename Store>
int store_album(HWND dialog, const StoreCommand& command, AlbumRecord& album, Store store) {
    int result = 1;
    saved_cursor = set_cursor(busy_cursor);
    collect_album(dialog, album);
    if (album.album_title[0] == '\0' && album.artist[0] == '\0') {
        message_buffer = command.refusal;
        tell(dialog, command.caption, MB_ICONHAND);
        result = 0;
    } else if (const char* failure = store()) {
        if (failure != TOLD_ELSEWHERE) {
            message_buffer = failure;
            tell(dialog, command.caption, MB_ICONEXCLAMATION);
        }
        result = 0;
    }
    set_cursor(saved_cursor);
    if (result == 1) {
        message_buffer = command.success;
        tell(dialog, command.caption, MB_ICONINFORMATION);
    }
    return result;
}

// What Update or Delete tells when another program changed or deleted the
// album on screen since it was shown: nothing was written, and the album is
// shown as it now stands, or the one that took its place.
void tell_changed_elsewhere(HWND dialog, const char* caption, const char* not_done) {
    const bool still_there = show_album_as_it_stands(dialog);
    message_buffer = still_there ? "Another user has changed this album since it was shown.\n"
                                 : "Another user has deleted this album since it was shown.\n";
    message_buffer += not_done;
    if (still_there) message_buffer += " It is shown as it now stands.";
    tell(dialog, caption, MB_ICONEXCLAMATION);
}

// The album stored by Add or Update is the one on screen, at its exact place.
void keep_stored_album(HWND dialog, const AlbumRecord& album) {
    current_album = album;
    remember_album_on_screen(album);
    update_record_count();
    const std::int32_t position = rel_position(db_relation, index_choice);
    if (position > 0) record_position = position;
    refresh_scroll_bar_and_title(dialog);
}

}  // namespace

void collect_album(HWND dialog, AlbumRecord& album) {
    album = AlbumRecord{};
    get_item_text(dialog, QUERY_TITLE, album.album_title, sizeof album.album_title);
    get_item_text(dialog, QUERY_ARTIST, album.artist, sizeof album.artist);
    get_item_text(dialog, QUERY_REFERENCE, album.record_ref, sizeof album.record_ref);
    get_item_text(dialog, QUERY_LABEL, album.label, sizeof album.label);
    get_item_text(dialog, QUERY_COMMENTS, album.comments, sizeof album.comments);
    album.release_date = read_number_box(dialog, QUERY_DATE);
    album.num_tracks = read_number_box(dialog, QUERY_TRACKS);
    album.record_media = pending_media_set == 1 ? pending_media : current_album.record_media;
    album.style = pending_style_set == 1 ? pending_style : current_album.style;
    pending_media_set = 0;
    pending_style_set = 0;
    album.seq_num = current_album.seq_num;
    refresh_scroll_bar_and_title(dialog);
}

int add_album(HWND dialog) {
    // Unclicked style and media come from the album on screen.
    if (album_on_screen.shown) current_album = album_on_screen.album;
    AlbumRecord album{};
    const int result = store_album(dialog, ADD_COMMAND, album, [&]() -> const char* {
        return rel_add(db_relation, &album) == 0 ? nullptr : rel_message;
    });
    // The new album is the engine's current record, and the boxes show it.
    if (result == 1) keep_stored_album(dialog, album);
    return result;
}

int update_album(HWND dialog) {
    // Unclicked style and media, and the serial number, are the album on screen's.
    if (album_on_screen.shown) current_album = album_on_screen.album;
    AlbumRecord album{};
    bool changed_elsewhere = false;
    const int result = store_album(dialog, UPDATE_COMMAND, album, [&]() -> const char* {
        // Exactly the album on screen, or nothing: changed or deleted by
        // another program since it was shown, before or while it is written.
        int status = recall_album_on_screen();
        if (status == RS_OK && rel_update(db_relation, &album) == 0) return nullptr;
        if (status == RS_OK) status = rel_status;
        changed_elsewhere =
            status == RS_NOT_FOUND || (status == RS_NO_CURRENT && album_on_screen.shown);
        return changed_elsewhere ? TOLD_ELSEWHERE : rel_status_text(status);
    });
    if (changed_elsewhere) {
        tell_changed_elsewhere(dialog, UPDATE_COMMAND.caption, "Nothing was updated.");
        return 0;
    }
    // The album now holds what was written: a later Update without a click
    // keeps the style and medium stored here, and Delete names the new title.
    if (result == 1) keep_stored_album(dialog, album);
    return result;
}

void delete_album(HWND dialog) {
    const AlbumRecord& named = album_on_screen.shown ? album_on_screen.album : current_album;
    message_buffer = "Delete Record Title - ";
    message_buffer += field_text(named.album_title);
    message_buffer += "?";
    if (message_box(dialog, message_buffer, "Delete Request", MB_OKCANCEL | MB_ICONQUESTION) !=
            IDOK ||
        !album_on_screen.shown) {
        return;  // with no album of the catalogue on screen there is nothing to delete
    }
    // Exactly the album the question named, or nothing.
    int found = recall_album_on_screen();
    if (found == RS_OK && rel_delete(db_relation, index_choice) != 0) found = rel_status;
    if (found == RS_NOT_FOUND || found == RS_NO_CURRENT) {
        tell_changed_elsewhere(dialog, "Delete", "Nothing was deleted.");
        return;
    }
    if (found != RS_OK) {
        message_buffer = rel_status_text(found);
        tell(dialog, "Delete", MB_ICONEXCLAMATION);
        show_album(dialog);
        return;
    }
    // The engine made the album next to the deleted one current, or none.
    update_record_count();
    if (rel_select(db_relation, index_choice, &current_album, SEL_CURRENT, nullptr) == RS_OK) {
        record_position = rel_position(db_relation, index_choice);
    } else {
        clear_album(current_album);  // nothing left to show
        record_position = 0;
    }
    show_nearest_passing_album(dialog);
}
