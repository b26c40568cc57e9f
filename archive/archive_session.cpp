#include "archive/archive_session.h"

#include "appstate/file_dialog_state.h"
#include "appstate/shell_state.h"
#include "archive/archive_commands.h"
#include "filedlg/file_dialogs.h"

void run_archive_transfer(HWND owner, unsigned open_mode, const char* progress_template,
                          WindowProc procedure) {
    archive_open_mode = open_mode;
    archive_file = static_cast<HFILE>(dialog_box("Archive", owner, EXOPENDLG));
    if (archive_file == HFILE_ERROR) return;
    // Busy only once the file is chosen: the user picks it with the ordinary
    // pointer, and a cancelled choice leaves no cursor to put back.
    saved_cursor = set_cursor(busy_cursor);
    HWND progress = create_dialog(progress_template, owner, procedure);
    if (progress != nullptr) {
        send_message(progress, WM_USER, reinterpret_cast<WPARAM>(owner), 0);
    } else if (open_mode & OF_CREATE) {
        file_finish_replacement(archive_file, archive_replacement, false);
    } else {
        file_access->close(archive_file);
    }
    archive_file = HFILE_ERROR;
    set_cursor(saved_cursor);
}
