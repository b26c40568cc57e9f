/*
 * Wires Import Database to the shared transfer code as export does, but in the import direction,
 * with the ArchiveIn progress template and INSERT_ARCHIVE_CAPTION beside the import caption.
 * read_archive, run inside the progress dialog's WM_USER, does the reading; IMPORT_CANCEL is the
 * button that asks it to stop.
 */
#include "archive/archive_commands.h"
#include "archive/archive_progress.h"
#include "archive/transfer/archive_messages.h"
#include "archive/transfer_session.h"
#include "filedlg/file_dialogs.h"
#include "resources/progress_ids.h"

namespace {

const TransferCommand ARCHIVE_IMPORT = {
    .format = ARCHIVE_FORMAT,
    .direction = TransferDirection::import_from_file,
    .caption = IMPORT_CAPTION,
    .import_caption = INSERT_ARCHIVE_CAPTION,
    .file_dialog = "Archive",
    .file_procedure = EXOPENDLG,
    .progress_dialog = "ArchiveIn",
    .progress_procedure = ARCHINDLG,
};

void read_archive(HWND dialog) {
    read_imported_file(dialog, ARCHIVE_IMPORT);
}

}  // namespace

void archive_import(HWND owner) {
    run_import_command(owner, ARCHIVE_IMPORT);
}

LRESULT ARCHINDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, IMPORT_CANCEL, read_archive);
}
