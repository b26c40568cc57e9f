/*
 * Runs the find dialog. On opening it fills the style and media lists from their code tables and
 * selects the code-0 name in each. Find reads every box and list into one album of criteria,
 * stores it with the chosen list names, turns the record filter on or off, and ends the dialog.
 * Cancel and the close box end it without reading anything, so the criteria and filter already in
 * force stay.
 */
#include "browse/find_dialog.h"

#include <span>
#include <string>

#include "appstate/query_state.h"
#include "appstate/shell_state.h"
#include "browse/album_fields.h"
#include "catalogue/album.h"

namespace {

// The longest name find_style_name and find_media_name hold.
constexpr std::size_t LIST_NAME_LIMIT = 31;

// Every name of a code table (the list sorts them), with `chosen` selected.
void fill_list(HWND dialog, int id, std::span<const CodeName> codes, const char* chosen) {
    list_reset(dialog, id);
    for (const CodeName& entry : codes) list_add(dialog, id, entry.list_name);
    list_select_string(dialog, id, chosen);
}

// The selected entry's text, cut to LIST_NAME_LIMIT characters so that it fits the names it is
// stored in.
std::string chosen_name(HWND dialog, int id) {
    return list_item(dialog, id, list_selection(dialog, id)).substr(0, LIST_NAME_LIMIT);
}

void find(HWND dialog) {
    // The busy cursor covers the reading of the boxes and is put back before the dialog ends.
    saved_cursor = set_cursor(busy_cursor);
    capture_criteria(dialog);
    set_cursor(saved_cursor);
    end_dialog(dialog, 0);
}

}  // namespace

void capture_criteria(HWND dialog) {
    AlbumRecord criteria{};
    get_item_text(dialog, FIND_TITLE, criteria.album_title, sizeof criteria.album_title);
    get_item_text(dialog, FIND_ARTIST, criteria.artist, sizeof criteria.artist);
    get_item_text(dialog, FIND_LABEL, criteria.label, sizeof criteria.label);
    criteria.release_date = read_number_box(dialog, FIND_DATE);
    get_item_text(dialog, FIND_REFERENCE, criteria.record_ref, sizeof criteria.record_ref);
    criteria.num_tracks = read_number_box(dialog, FIND_TRACKS);
    get_item_text(dialog, FIND_COMMENTS, criteria.comments, sizeof criteria.comments);
    find_style_name = chosen_name(dialog, FIND_STYLE_LIST);
    criteria.style = style_code_of(find_style_name);
    find_media_name = chosen_name(dialog, FIND_MEDIA_LIST);
    criteria.record_media = media_code_of(find_media_name);
    find_criteria = criteria;

    // A criterion counts as given when a text is non-empty, a number non-zero or a list off its
    // code-0 name. For example, only Tracks 12 makes number_given true and turns the filter on.
    const bool text_given = criteria.album_title[0] != '\0' || criteria.artist[0] != '\0' ||
                            criteria.label[0] != '\0' || criteria.record_ref[0] != '\0' ||
                            criteria.comments[0] != '\0';
    const bool number_given = criteria.release_date != 0 || criteria.num_tracks != 0;
    const bool list_given =
        find_style_name != style_list_name(0) || find_media_name != media_list_name(0);
    filter_active = text_given || number_given || list_given ? 1 : 0;
}

LRESULT FINDDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Earlier criteria are not shown again: the boxes start empty.
            fill_list(dialog, FIND_MEDIA_LIST, media_codes(), media_list_name(0));
            fill_list(dialog, FIND_STYLE_LIST, style_codes(), style_list_name(0));
            return 1;
        case WM_COMMAND:
            // Enter and Escape arrive as IDOK and IDCANCEL, which end nothing here.
            if (wparam == FIND_FIND) find(dialog);
            if (wparam == FIND_CANCEL) end_dialog(dialog, 0);
            return 1;
        case WM_CLOSE:
            end_dialog(dialog, 0);
            return 1;
        default:
            return 0;
    }
}
