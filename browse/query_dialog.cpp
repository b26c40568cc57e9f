#include "browse/query_dialog.h"

#include "appstate/catalogue_state.h"
#include "appstate/query_state.h"
#include "browse/album_display.h"
#include "browse/album_editing.h"
#include "browse/find_dialog.h"
#include "browse/navigation.h"
#include "browse/query_controls.h"
#include "browse/screen_album.h"
#include "filedlg/catalogue_session.h"

namespace {

// The boxes and buttons do not mark themselves: a click marks its own and
// records the choice for the next Add or Update.
void choose_style(HWND dialog, int id) {
    for (const CodedButton& box : STYLE_BOXES) {
        if (box.id != id) continue;
        mark_style(dialog, box.code);
        pending_style = box.code;
        pending_style_set = 1;
    }
}

void choose_media(HWND dialog, int id) {
    for (const CodedButton& button : MEDIA_BUTTONS) {
        if (button.id != id) continue;
        mark_media(dialog, button.code);
        pending_media = button.code;
        pending_media_set = 1;
    }
}

// An album that matched nothing must not stay on screen as if it had: the
// boxes are emptied, and Update and Delete then act on nothing.
void find(HWND dialog) {
    dialog_box("FIND", dialog, FINDDLG);
    invalidate_window(dialog, true);
    if (show_first_passing_album(dialog) != Moved::none_shown) return;
    display_album(dialog, AlbumRecord{});
    forget_album_on_screen();
    message_box(dialog, "No album matches the search.", "Find", MB_ICONINFORMATION);
}

// Enter and Escape arrive as IDOK and IDCANCEL, which do nothing here.
void run_query_command(HWND dialog, int id) {
    switch (id) {
        case QUERY_FIND:
            find(dialog);
            break;
        case QUERY_ADD:
            add_album(dialog);  // record_count follows the catalogue's own count
            break;
        case QUERY_UPDATE:
            update_album(dialog);
            break;
        case QUERY_DELETE:
            delete_album(dialog);
            break;
        case QUERY_SUSPEND:
            end_dialog(dialog, 0);  // the catalogue stays open
            break;
        default:
            choose_style(dialog, id);
            choose_media(dialog, id);
            break;
    }
}

// The close box closes the catalogue too; db_path, record_count and the main
// window's status text stay as they are.
void close_query(HWND dialog) {
    if (db_is_open == 1) {
        close_catalogue(dialog);
        record_position = 1;
        db_is_open = 0;
    }
    end_dialog(dialog, 0);
}

}  // namespace

LRESULT ACCDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_INITDIALOG:
            forget_album_on_screen();
            start_browsing(dialog);
            return 1;
        case WM_VSCROLL:
            scroll_albums(dialog, static_cast<int>(wparam), lparam);
            return 1;
        case WM_COMMAND:
            run_query_command(dialog, static_cast<int>(wparam));
            return 1;
        case WM_CLOSE:
            close_query(dialog);
            return 1;
        default:
            return 0;
    }
}
