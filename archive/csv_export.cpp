/*
 * Sets up Export to CSV on the shared transfer machinery: CSV_EXPORT names the CSV format, the
 * CsvFile name dialog and the CsvOut progress dialog, csv_export hands it to run_export_command,
 * and CSVOUTDLG has progress_dialog_procedure run write_csv, passing EXPORT_CANCEL.
 */
#include "archive/archive_progress.h"
#include "archive/csv/csv_messages.h"
#include "archive/csv/csv_transfer.h"
#include "archive/csv_commands.h"
#include "archive/transfer_session.h"
#include "filedlg/file_dialogs.h"
#include "resources/progress_ids.h"

namespace {

const TransferCommand CSV_EXPORT = {
    .format = CSV_FORMAT,
    .direction = TransferDirection::export_to_file,
    .caption = CSV_EXPORT_CAPTION,
    .import_caption = nullptr,
    .file_dialog = "CsvFile",
    .file_procedure = CSVOPENDLG,
    .progress_dialog = "CsvOut",
    .progress_procedure = CSVOUTDLG,
};

void write_csv(HWND dialog) {
    write_exported_file(dialog, CSV_EXPORT);
}

}  // namespace

void csv_export(HWND owner) {
    run_export_command(owner, CSV_EXPORT);
}

LRESULT CSVOUTDLG(HWND dialog, unsigned message, WPARAM wparam, LPARAM) {
    return progress_dialog_procedure(dialog, message, wparam, EXPORT_CANCEL, write_csv);
}
