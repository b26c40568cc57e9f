/*
 * Binds the archive functions into one TransferFormat row, named "archive" in messages.
 */
#include "archive/transfer/transfer_format.h"

const TransferFormat ARCHIVE_FORMAT = {
    .file_noun = "archive",
    .export_refusal = export_refusal,
    .export_albums = export_albums,
    .close_export = close_exported_archive,
    .import_albums = import_albums,
};
