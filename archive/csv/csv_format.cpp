/*
 * Describes the CSV format for the shared transfer commands by its file noun and four functions.
 */
#include "archive/csv/csv_transfer.h"

const TransferFormat CSV_FORMAT = {
    .file_noun = "CSV file",
    .export_refusal = csv_export_refusal,
    .export_albums = export_csv,
    .close_export = close_exported_csv,
    .import_albums = import_csv,
};
