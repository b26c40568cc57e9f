// What the Control menu's transfer commands share: Export and Import of
// archives (archive_commands.h) and of CSV files (csv_commands.h) differ only
// in their row of this kind, and run the same steps: the file-name dialog,
// then the whole transfer inside the progress dialog, then the messages.
#pragma once

#include "appstate/file_dialog_state.h"
#include "archive/transfer/transfer_format.h"
#include "platform/window.h"

struct TransferCommand {
    const TransferFormat& format;
    TransferDirection direction;
    // The caption of the messages before the file is chosen, and of all an export's.
    const char* caption;
    // The caption of an import's messages once the file is chosen.
    const char* import_caption;
    // The file-name dialog's template and procedure.
    const char* file_dialog;
    WindowProc file_procedure;
    // The progress dialog's template (ids in resources/progress_ids.h) and its
    // procedure, which runs write_exported_file or read_imported_file.
    const char* progress_dialog;
    WindowProc progress_procedure;
};

// The Export command: says so without an open catalogue, or says why the
// format refuses it before any file is touched; else runs the transfer.
void run_export_command(HWND owner, const TransferCommand& command);
// The Import command: says so without an open catalogue; else runs the
// transfer and has the main window show the new count.
void run_import_command(HWND owner, const TransferCommand& command);

// Shows the file-name dialog, which opens the chosen file into archive_file
// in the command's direction. Unless the user cancelled (or the file could
// not be opened), creates the progress dialog and sends it WM_USER, which
// does the whole transfer, closes the file and ends the dialog. The busy
// cursor is shown meanwhile.
void run_file_transfer(HWND owner, const TransferCommand& command);

// The transfer itself, run by the progress dialog inside WM_USER: the export
// into archive_file (which then takes the place of archive_file_name when
// complete), or the import from it; then what went wrong, if anything, in a
// message box over the dialog.
void write_exported_file(HWND dialog, const TransferCommand& command);
void read_imported_file(HWND dialog, const TransferCommand& command);
