/*
 * Wires Export Database to the shared transfer code through one command description: archive
 * format, export direction, the Archive file dialog and the Archiveout progress dialog. The
 * command itself goes to run_export_command. The progress procedure hands the shared dialog logic
 * write_archive, which does the writing inside the dialog's WM_USER.
 */
#include "archive/archive_commands.h"
#include "archive/archive_progress.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer_session.h"
#include "filedlg/file_dialogs.h"
#include "resources/progress_ids.h"

namespace {

const TransferCommand ARCHIVE_EXPORT = {
    .format = ARCHIVE_FORMAT,
    .direction = TransferDirection::export_to_file,
    .caption = EXPORT_CAPTION,
    .import_caption = nullptr,
    .file_dialog = "Archive",
    .file_procedure = EXOPENDLG,
    .progress_dialog = "Archiveout",
    .progress_procedure = ARCHOUTDLG,
};

void write_archive(HWND dialog) {
    write_exported_file(dialog, ARCHIVE_EXPORT);
}

}  // namespace

void archive_export(HWND owner) {
    run_export_command(owner, ARCHIVE_EXPORT);
}

LRESULT ARCHOUTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, EXPORT_CANCEL, write_archive);
}
