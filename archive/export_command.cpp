/*
 * Runs an export command for any transfer format. run_export_command checks that a catalogue is
 * open and that the format will export it, then starts the file transfer. write_exported_file, run
 * from the progress dialog, exports db_relation in index_choice order to archive_file, closes the
 * file through the format and reports the outcome. Every message goes through the shared
 * message_buffer.
 */
#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "archive/archive_progress.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer_session.h"
#include "resources/progress_ids.h"

void run_export_command(HWND owner, const TransferCommand& command) {
    if (db_is_open == 0) {
        message_buffer = EXPORT_NOT_OPEN_TEXT;
        message_box(owner, message_buffer, command.caption, MB_ICONEXCLAMATION);
        return;
    }
    // A non-empty refusal, such as a relation that is not an album catalogue, stops the command
    // before run_file_transfer is reached.
    message_buffer = command.format.export_refusal(db_relation);
    if (!message_buffer.empty()) {
        message_box(owner, message_buffer, command.caption, MB_ICONEXCLAMATION);
        return;
    }
    run_file_transfer(owner, command);
}

void write_exported_file(HWND dialog, const TransferCommand& command) {
    show_progress_text(dialog, EXPORT_ARCHIVE_NAME, archive_file_name);
    const ArchiveProgress progress = dialog_progress(dialog, EXPORT_ALBUM_NUMBER);
    ArchiveResult result = command.format.export_albums(db_relation, index_choice, archive_file,
                                                        archive_file_name, &progress, *file_access);
    // A file that is not complete never takes the place of the last good one.
    command.format.close_export(archive_file, archive_replacement, archive_file_name, result);
    if (result.cancelled) {
        // The cancel message says whether a file of that name exists, checked with OF_EXIST after
        // close_export has run.
        message_buffer = export_cancelled_text(
            archive_file_name,
            file_access->open(archive_file_name.c_str(), OF_EXIST) != HFILE_ERROR,
            command.format.file_noun);
        message_box(dialog, message_buffer, command.caption, MB_ICONINFORMATION);
    } else if (!result.error.empty()) {
        message_buffer = result.error;
        message_box(dialog, message_buffer, command.caption, MB_ICONEXCLAMATION);
    }
}
