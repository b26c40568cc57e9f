#include "filedlg/catalogue_commands.h"

#include "app/main_window_paint.h"
#include "app/state.h"
#include "filedlg/catalogue_session.h"
#include "filedlg/file_dialogs.h"

void open_database(HWND owner) {
    const LRESULT result = dialog_box("Open", owner, OPENDLG);
    if (result != -1 && db_relation != nullptr) {
        db_is_open = 1;
        return;
    }
    db_path = "None";
}

void close_database(HWND owner) {
    close_catalogue(owner);
    record_count = 0;
    db_path = "None";
    show_catalogue_status(owner);
    db_is_open = 0;
}

void close_database_at_exit(HWND owner) {
    if (db_is_open != 1) return;
    close_catalogue(owner);
    record_position = 1;
    db_is_open = 0;
}
