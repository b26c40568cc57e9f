/*
 * Sets up Import from CSV like the export: CSV_IMPORT names the CSV format, the CsvFile name
 * dialog and the CsvIn progress dialog, csv_import hands it to run_import_command, and CSVINDLG
 * has progress_dialog_procedure run read_csv, passing IMPORT_CANCEL.
 */
#include "archive/archive_progress.h"
#include "archive/csv/csv_messages.h"
#include "archive/csv/csv_transfer.h"
#include "archive/csv_commands.h"
#include "archive/transfer_session.h"
#include "filedlg/file_dialogs.h"
#include "resources/progress_ids.h"

namespace {

// import_caption is set here because read_imported_file captions its question and messages with
// it.
const TransferCommand CSV_IMPORT = {
    .format = CSV_FORMAT,
    .direction = TransferDirection::import_from_file,
    .caption = CSV_IMPORT_CAPTION,
    .import_caption = CSV_IMPORT_CAPTION,
    .file_dialog = "CsvFile",
    .file_procedure = CSVOPENDLG,
    .progress_dialog = "CsvIn",
    .progress_procedure = CSVINDLG,
};

void read_csv(HWND dialog) {
    read_imported_file(dialog, CSV_IMPORT);
}

}  // namespace

void csv_import(HWND owner) {
    run_import_command(owner, CSV_IMPORT);
}

LRESULT CSVINDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, IMPORT_CANCEL, read_csv);
}
