/*
 * Runs an import command for any transfer format. run_import_command checks that a catalogue is
 * open, starts the file transfer, and has the main window repainted whatever the outcome.
 * read_imported_file, run from the progress dialog, imports archive_file into db_relation through
 * the format and asks the user before adding to a catalogue that already has albums. It then
 * closes the file, adds the imported albums to record_count and reports a cancel or an error.
 */
#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "archive/archive_progress.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer_session.h"
#include "resources/progress_ids.h"

void run_import_command(HWND owner, const TransferCommand& command) {
    if (db_is_open == 0) {
        message_buffer = IMPORT_NOT_OPEN_TEXT;
        message_box(owner, message_buffer, command.caption, MB_ICONEXCLAMATION);
        return;
    }
    run_file_transfer(owner, command);
    // The main window shows the new count when it is next painted.
    invalidate_window(owner, true);
}

void read_imported_file(HWND dialog, const TransferCommand& command) {
    show_progress_text(dialog, IMPORT_ARCHIVE_NAME, archive_file_name);
    ArchiveProgress progress = dialog_progress(dialog, IMPORT_ALBUM_NUMBER);
    // When the format reports index building, the album number is blanked and the number label
    // shows BUILDING_INDEXES_TEXT.
    progress.building = [dialog] {
        set_item_text(dialog, IMPORT_ALBUM_NUMBER, "");
        show_progress_text(dialog, IMPORT_NUMBER_LABEL, BUILDING_INDEXES_TEXT);
    };
    const char* caption = command.import_caption;
    const ArchiveResult result = command.format.import_albums(
        db_relation, archive_file, archive_file_name,
        [dialog, caption](const char* question) {
            // Any answer but No to the Yes/No question lets the import go on.
            return message_box(dialog, question, caption, MB_YESNO | MB_ICONEXCLAMATION) != IDNO;
        },
        &progress, *file_access);
    // The file is closed before record_count changes or any message shows, whatever the result.
    file_access->close(archive_file);

    // All albums were added, or none.
    record_count += result.albums;
    // Only a complete import calls reselect_first.
    if (result.complete) reselect_first();
    if (result.cancelled) {
        message_buffer = IMPORT_CANCELLED_TEXT;
        message_box(dialog, message_buffer, caption, MB_ICONINFORMATION);
    } else if (!result.error.empty()) {
        message_buffer = result.error;
        message_box(dialog, message_buffer, caption, MB_ICONEXCLAMATION);
    }
}
