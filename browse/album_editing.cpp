#include "browse/album_editing.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/state.h"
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

// Collects the boxes and hands them to `store`, which answers nullptr when the
// album was stored, else the text to show. Both key fields empty are refused
// before the engine is asked.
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
        message_buffer = failure;
        tell(dialog, command.caption, MB_ICONEXCLAMATION);
        result = 0;
    }
    set_cursor(saved_cursor);
    if (result == 1) {
        message_buffer = command.success;
        tell(dialog, command.caption, MB_ICONINFORMATION);
    }
    return result;
}

// The serial number of the album before the engine's current one, if any,
// leaving the current one where it was. Tells a Delete whether the engine then
// chose the album before or the one after.
struct Neighbour {
    bool back_in_place = true;
    std::optional<std::int32_t> previous_serial;
};

Neighbour probe_previous() {
    Neighbour neighbour;
    AlbumRecord probe{};
    if (rel_select(db_relation, index_choice, &probe, SEL_PREVIOUS, nullptr) == RS_OK) {
        neighbour.previous_serial = probe.seq_num;
        neighbour.back_in_place =
            rel_select(db_relation, index_choice, &probe, SEL_NEXT, nullptr) == RS_OK;
    }
    return neighbour;
}

// After a Delete the boxes must not keep the deleted album: when the album the
// engine chose fails the filter, the nearest one that passes is shown, and
// with none the boxes are emptied.
void show_after_delete(HWND dialog) {
    if (show_album(dialog) == 1 || step_next(dialog) || step_previous(dialog)) return;
    AlbumRecord empty{};
    display_album(dialog, empty);
    forget_album_on_screen();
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
    recall_album_on_screen();
    AlbumRecord album{};
    const int result = store_album(dialog, ADD_COMMAND, album, [&]() -> const char* {
        return rel_add(db_relation, &album) == 0 ? nullptr : rel_message;
    });
    // The new album is the engine's current record, and the boxes show it.
    if (result == 1) remember_album_on_screen(album.seq_num);
    return result;
}

int update_album(HWND dialog) {
    const bool on_screen = recall_album_on_screen();
    AlbumRecord album{};
    const int result = store_album(dialog, UPDATE_COMMAND, album, [&]() -> const char* {
        // With no album of the catalogue on screen there is nothing to rewrite.
        if (!on_screen) return rel_status_text(RS_NO_CURRENT);
        return rel_update(db_relation, &album) == 0 ? nullptr : rel_message;
    });
    // The album now holds what was written: a later Update without a click
    // keeps the style and medium stored here, and Delete names the new title.
    if (result == 1) current_album = album;
    return result;
}

void delete_album(HWND dialog) {
    if (!recall_album_on_screen()) return;
    message_buffer = "Delete Record Title - ";
    message_buffer += field_text(current_album.album_title);
    message_buffer += "?";
    if (message_box(dialog, message_buffer, "Delete Request", MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK) {
        return;
    }
    const std::int32_t place = record_position;
    const Neighbour neighbour = probe_previous();
    const bool deleted = neighbour.back_in_place && rel_delete(db_relation, index_choice) == 0;
    const bool current =
        rel_select(db_relation, index_choice, &current_album, SEL_CURRENT, nullptr) == RS_OK;
    if (!deleted) {
        // A probe that could not step back leaves the album before current.
        if (!neighbour.back_in_place) record_position = place - 1;
        show_album(dialog);
        return;
    }
    --record_count;
    if (!current) {
        clear_album(current_album);  // nothing left to show
        record_position = std::max(place - 1, 0);
    } else if (neighbour.previous_serial == current_album.seq_num) {
        record_position = std::max(place - 1, 0);
    }
    // Otherwise the album after the deleted one took its place.
    show_after_delete(dialog);
}
