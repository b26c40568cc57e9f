/*
 * Puts one album into the query dialog's controls and keeps its scroll bar in step with the
 * catalogue. show_album first applies the record filter, showing nothing and returning 0 when the
 * album is excluded, and 1 once it has been shown. Otherwise it displays the album and records
 * whether a real catalogue album is on screen. display_album fills the text fields, the media
 * radio group and the style boxes, then refreshes the scroll bar, which uses the shared
 * record_count and record_position.
 */
#include "browse/album_display.h"

#include <algorithm>

#include "appstate/catalogue_state.h"
#include "browse/album_fields.h"
#include "browse/query_controls.h"
#include "browse/record_filter.h"
#include "browse/screen_album.h"

int show_album(HWND dialog) {
    if (album_passes_filter(current_album) == 0) return 0;
    display_album(dialog, current_album);
    // The empty album of an empty catalogue is no album of the catalogue.
    if (record_count > 0) {
        remember_album_on_screen(current_album);
    } else {
        forget_album_on_screen();
    }
    return 1;
}

void display_album(HWND dialog, const AlbumRecord& album) {
    set_item_text(dialog, QUERY_TITLE, field_text(album.album_title));
    set_item_text(dialog, QUERY_ARTIST, field_text(album.artist));
    set_item_text(dialog, QUERY_REFERENCE, field_text(album.record_ref));
    set_item_text(dialog, QUERY_LABEL, field_text(album.label));
    set_item_text(dialog, QUERY_COMMENTS, field_text(album.comments));
    // Date and track count are shown as 16-bit unsigned values.
    set_item_unsigned(dialog, QUERY_DATE, static_cast<std::uint16_t>(album.release_date));
    set_item_unsigned(dialog, QUERY_TRACKS, static_cast<std::uint16_t>(album.num_tracks));
    mark_media(dialog, album.record_media);
    mark_style(dialog, album.style);
    refresh_scroll_bar_and_title(dialog);
}

void refresh_scroll_bar_and_title(HWND dialog) {
    // An empty catalogue still gets a valid range: one place, where the thumb stands.
    const int last = std::max(record_count, 1);
    set_scroll_range(dialog, QUERY_SCROLL_BAR, 1, last, false);
    set_scroll_pos(dialog, QUERY_SCROLL_BAR, std::clamp(record_position, 1, last), true);
    // Selects the whole title text, so typing replaces it.
    select_item_text(dialog, QUERY_TITLE, 0, 32767);
}

void mark_style(HWND dialog, std::int16_t code) {
    // Every box is set, so the box matching the code is checked and every other box is cleared.
    for (const CodedButton& box : STYLE_BOXES) check_button(dialog, box.id, box.code == code);
}

void mark_media(HWND dialog, std::int16_t code) {
    int chosen = OTHER_MEDIA_BUTTON;
    for (const CodedButton& button : MEDIA_BUTTONS) {
        // Without a matching code the other-media button is chosen; if several buttons matched,
        // the last one would win.
        if (button.code == code) chosen = button.id;
    }
    check_radio_button(dialog, FIRST_MEDIA_BUTTON, LAST_MEDIA_BUTTON, chosen);
}
