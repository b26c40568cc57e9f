#include "archive/transfer_session.h"

#include "appstate/shell_state.h"

void run_file_transfer(HWND owner, const TransferCommand& command) {
    archive_direction = command.direction;
    archive_open_mode =
        command.direction == TransferDirection::export_to_file ? OF_CREATE | OF_WRITE : OF_READ;
    archive_file =
        static_cast<HFILE>(dialog_box(command.file_dialog, owner, command.file_procedure));
    if (archive_file == HFILE_ERROR) return;
    // Busy only once the file is chosen: the user picks it with the ordinary
    // pointer, and a cancelled choice leaves no cursor to put back.
    saved_cursor = set_cursor(busy_cursor);
    HWND progress = create_dialog(command.progress_dialog, owner, command.progress_procedure);
    if (progress != nullptr) {
        send_message(progress, WM_USER, reinterpret_cast<WPARAM>(owner), 0);
    } else if (command.direction == TransferDirection::export_to_file) {
        file_finish_replacement(archive_file, archive_replacement, false);
    } else {
        file_access->close(archive_file);
    }
    archive_file = HFILE_ERROR;
    set_cursor(saved_cursor);
}
