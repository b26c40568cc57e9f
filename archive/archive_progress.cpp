#include "archive/archive_progress.h"

#include <string>

namespace {

// Set by Cancel while a transfer runs; cleared when the next one starts.
bool cancel_asked = false;

// Handles the messages that wait, until none is left or the user cancels.
// True to go on.
bool take_user_input(HWND dialog) {
    Message message;
    while (!cancel_asked && peek_message(message, true)) {
        if (message.message == WM_QUIT) {
            // The application's own loop must still see it.
            post_quit_message(static_cast<int>(message.wparam));
            break;
        }
        if (!is_dialog_message(dialog, message)) {
            translate_message(message);
            dispatch_message(message);
        }
    }
    return !cancel_asked;
}

}  // namespace

void show_progress_text(HWND dialog, int id, std::string_view text) {
    set_item_text(dialog, id, text);
    update_window(dialog);
}

ArchiveProgress dialog_progress(HWND dialog, int number_id) {
    ArchiveProgress progress;
    // Setting a text is cheap; showing it repaints, so that waits for a pause.
    progress.album = [dialog, number_id](std::int32_t album) {
        set_item_text(dialog, number_id, std::to_string(album));
    };
    progress.go_on = [dialog] {
        update_window(dialog);
        return take_user_input(dialog);
    };
    return progress;
}

LRESULT progress_dialog_procedure(HWND dialog, unsigned message, WPARAM wparam, int cancel_id,
                                  void (*transfer)(HWND dialog)) {
    switch (message) {
        case WM_INITDIALOG:
            return 1;
        case WM_COMMAND:
            if (static_cast<int>(wparam) == cancel_id || wparam == IDCANCEL) cancel_asked = true;
            return 1;
        case WM_USER: {
            HWND owner = reinterpret_cast<HWND>(wparam);
            cancel_asked = false;
            enable_window(owner, false);
            transfer(dialog);
            enable_window(owner, true);
            destroy_window(dialog);
            set_focus(owner);
            return 1;
        }
        default:
            return 0;
    }
}
