#include "filedlg/catalogue_commands.h"

#include "appstate/catalogue_state.h"
#include "filedlg/catalogue_session.h"
#include "filedlg/catalogue_status.h"
#include "filedlg/file_dialogs.h"

namespace {

// After an open: a catalogue that opened counts as open (which enables the
// catalogue commands). A name left from a catalogue the query dialog closed,
// or the text of a failed open, must not stay on the main window: show what
// is open, nothing.
void settle_open(HWND owner, bool opened) {
    if (opened) {
        db_is_open = 1;
        return;
    }
    db_path = "None";
    record_count = 0;
    show_catalogue_status(owner);
}

}  // namespace

void open_database(HWND owner) {
    const LRESULT result = dialog_box("Open", owner, OPENDLG);
    settle_open(owner, result != -1 && db_relation != nullptr);
}

void open_database_file(HWND owner, const std::string& path) {
    db_path = path;
    settle_open(owner, open_and_show_catalogue(owner) == 0);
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
