#include "archive/archive_progress.h"

#include <string>

void show_progress_text(HWND dialog, int id, std::string_view text) {
    set_item_text(dialog, id, text);
    update_window(dialog);
}

void show_album_number(HWND dialog, int id, std::int32_t album) {
    show_progress_text(dialog, id, std::to_string(album));
}

LRESULT progress_dialog_procedure(HWND dialog, unsigned message, void (*transfer)(HWND dialog)) {
    switch (message) {
        case WM_INITDIALOG:
            return 1;
        case WM_USER:
            transfer(dialog);
            destroy_window(dialog);
            return 1;
        default:
            return 0;
    }
}
