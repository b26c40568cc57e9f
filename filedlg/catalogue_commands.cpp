#include "filedlg/catalogue_commands.h"

#include "appstate/catalogue_state.h"
#include "filedlg/catalogue_session.h"
#include "filedlg/catalogue_status.h"
#include "filedlg/file_dialogs.h"

void open_database(HWND owner) {
    const LRESULT result = dialog_box("Open", owner, OPENDLG);
    if (result != -1 && db_relation != nullptr) {
        db_is_open = 1;
        return;
    }
    // A name left from a catalogue the query dialog closed, or the text of a
    // failed open, must not stay on the main window: show what is open, nothing.
    db_path = "None";
    record_count = 0;
    show_catalogue_status(owner);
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
