/*
 * Maps each menu item id to the function that carries it out, with the main window as owner. Most
 * cases hand off to the catalogue, archive, CSV, print and query modules. Exit closes the
 * catalogue before the window goes, in the order WM_CLOSE uses. The help items go through
 * request_help, which reports a file it cannot show.
 */
#include "app/main_window_commands.h"

#include "app/about.h"
#include "app/help_request.h"
#include "app/menu_rules.h"
#include "app/query_command.h"
#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "archive/archive_commands.h"
#include "archive/csv_commands.h"
#include "filedlg/catalogue_commands.h"
#include "filedlg/create_blast_commands.h"
#include "platform/system.h"
#include "print/print_commands.h"

namespace {

// The system's own help file, whose index explains how to use help.
constexpr const char* SYSTEM_HELP_FILE = "WINHELP.HLP";

// The catalogue is closed while the window still exists to own any message that closing shows.
void exit_application(HWND window) {
    close_database_at_exit(window);
    destroy_window(window);
}

}  // namespace

void run_command(HWND window, int id) {
    switch (id) {
        case CMD_ABOUT:
            // Runs modally; the box's result is not used.
            dialog_box("AboutBox", window, ABOUT);
            break;
        case CMD_EXIT:
            exit_application(window);
            break;
        case CMD_OPEN:
            open_database(window);
            break;
        case CMD_EXPORT:
            archive_export(window);
            break;
        case CMD_IMPORT:
            archive_import(window);
            break;
        case CMD_EXPORT_CSV:
            csv_export(window);
            break;
        case CMD_IMPORT_CSV:
            csv_import(window);
            break;
        case CMD_CLOSE:
            close_database(window);
            break;
        case CMD_CREATE:
            create_database(window);
            break;
        case CMD_QUERY:
            run_query_dialog(window);
            break;
        case CMD_SETUP_PRINTER:
            printer_setup(window);
            break;
        case CMD_PRINT:
            print_listing(window);
            break;
        case CMD_BLAST:
            blast_database(window);
            break;
        case CMD_INDEX_BY_ARTIST:
            switch_index(window, IX_ARTIST);
            break;
        case CMD_INDEX_BY_TITLE:
            // The title item selects the album index.
            switch_index(window, IX_ALBUM);
            break;
        case CMD_HELP_INDEX:
            // help_file_path may name the installed location even when that file is missing;
            // request_help then shows the notice.
            request_help(window, help_file_path, HELP_INDEX, 0);
            break;
        case CMD_HELP_KEYBOARD:
            request_help(window, help_file_path, HELP_KEY,
                         reinterpret_cast<std::uintptr_t>("keys"));
            break;
        case CMD_HELP_ON_HELP:
            request_help(window, SYSTEM_HELP_FILE, HELP_INDEX, 0);
            break;
        default:
            break;
    }
}
