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

void read_archive(HWND dialog) {
    show_progress_text(dialog, IMPORT_ARCHIVE_NAME, archive_file_name);
    ArchiveProgress progress = dialog_progress(dialog, IMPORT_ALBUM_NUMBER);
    progress.building = [dialog] {
        set_item_text(dialog, IMPORT_ALBUM_NUMBER, "");
        show_progress_text(dialog, IMPORT_NUMBER_LABEL, BUILDING_INDEXES_TEXT);
    };
    const ArchiveResult result = import_albums(
        db_relation, archive_file, archive_file_name,
        [dialog](const char* question) {
            return message_box(dialog, question, INSERT_ARCHIVE_CAPTION,
                               MB_YESNO | MB_ICONEXCLAMATION) != IDNO;
        },
        &progress, *file_access);
    file_access->close(archive_file);

    // All albums were added, or none.
    record_count += result.albums;
    if (result.complete) reselect_first();
    if (result.cancelled) {
        message_buffer = IMPORT_CANCELLED_TEXT;
        message_box(dialog, message_buffer, INSERT_ARCHIVE_CAPTION, MB_ICONINFORMATION);
    } else if (!result.error.empty()) {
        message_buffer = result.error;
        message_box(dialog, message_buffer, INSERT_ARCHIVE_CAPTION, MB_ICONEXCLAMATION);
    }
}

}  // namespace

void archive_import(HWND owner) {
    if (db_is_open == 0) {
        message_buffer = IMPORT_NOT_OPEN_TEXT;
        message_box(owner, message_buffer, IMPORT_CAPTION, MB_ICONEXCLAMATION);
        return;
    }
    run_archive_transfer(owner, OF_READ, "ArchiveIn", ARCHINDLG);
    // The main window shows the new count when it is next painted.
    invalidate_window(owner, true);
}

LRESULT ARCHINDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, IMPORT_CANCEL, read_archive);
}
