/*
 * Shows which page is printing and lets the user stop the listing. PRINTSTOPDLG and PRINTABORT
 * share print_page, print_abort and print_dialog. A command in the dialog sets print_abort;
 * PRINTABORT, which handles waiting messages, then stops and answers 0.
 */
#include "print/print_dialog.h"

#include <cstdio>

#include "appstate/printer_state.h"
#include "appstate/shell_state.h"

namespace {

void show_page_number(HWND dialog) {
    char text[64];
    std::snprintf(text, sizeof text, "Printing Page Number %d", print_page);
    message_buffer = text;
    set_item_text(dialog, PRINT_PAGE_TEXT, message_buffer);
}

}  // namespace

LRESULT PRINTSTOPDLG(HWND dialog, unsigned message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // The page line starts at 1 each time the dialog is created; later pages appear
            // through WM_SHOW_PRINT_PAGE, which shows print_page as it stands when the message
            // arrives.
            print_page = 1;
            show_page_number(dialog);
            return 1;
        case WM_SHOW_PRINT_PAGE:
            show_page_number(dialog);
            return 1;
        case WM_COMMAND:
            print_abort = 1;
            return 1;
        default:
            return 0;
    }
}

int PRINTABORT(HDC, int) {
    Message message;
    while (print_abort == 0 && peek_message(message, true)) {
        if (message.message == WM_QUIT) {
            // The application's own loop must still see it.
            post_quit_message(static_cast<int>(message.wparam));
            break;
        }
        // Messages for the dialog go through is_dialog_message so that its keyboard interface
        // works; all others are translated and dispatched as the main loop would.
        if (!is_dialog_message(print_dialog, message)) {
            translate_message(message);
            dispatch_message(message);
        }
    }
    return print_abort == 0 ? 1 : 0;
}
