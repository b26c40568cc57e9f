#include "appstate/catalogue_state.h"
#include "appstate/file_dialog_state.h"
#include "appstate/shell_state.h"
#include "archive/archive_commands.h"
#include "archive/archive_progress.h"
#include "archive/archive_session.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer/archive_transfer.h"
#include "resources/progress_ids.h"

namespace {

void write_archive(HWND dialog) {
    show_progress_text(dialog, EXPORT_ARCHIVE_NAME, archive_file_name);
    const ArchiveProgress progress = dialog_progress(dialog, EXPORT_ALBUM_NUMBER);
    ArchiveResult result = export_albums(db_relation, index_choice, archive_file, archive_file_name,
                                         &progress, *file_access);
    // An archive that is not complete never takes the place of the last good one.
    close_exported_archive(archive_file, archive_replacement, archive_file_name, result);
    if (result.cancelled) {
        message_buffer = export_cancelled_text(
            archive_file_name,
            file_access->open(archive_file_name.c_str(), OF_EXIST) != HFILE_ERROR);
        message_box(dialog, message_buffer, EXPORT_CAPTION, MB_ICONINFORMATION);
    } else if (!result.error.empty()) {
        message_buffer = result.error;
        message_box(dialog, message_buffer, EXPORT_CAPTION, MB_ICONEXCLAMATION);
    }
}

}  // namespace

void archive_export(HWND owner) {
    if (db_is_open == 0) {
        message_buffer = EXPORT_NOT_OPEN_TEXT;
        message_box(owner, message_buffer, EXPORT_CAPTION, MB_ICONEXCLAMATION);
        return;
    }
    message_buffer = export_refusal(db_relation);
    if (!message_buffer.empty()) {
        message_box(owner, message_buffer, EXPORT_CAPTION, MB_ICONEXCLAMATION);
        return;
    }
    run_archive_transfer(owner, OF_CREATE | OF_WRITE, "Archiveout", ARCHOUTDLG);
}

LRESULT ARCHOUTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, EXPORT_CANCEL, write_archive);
}
