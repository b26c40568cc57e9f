// A kind of file that Export and Import move albums through: the archive
// (archive_transfer.h) or CSV (archive/csv/csv_transfer.h). The program's
// commands and albumry-tool run every kind the same way, through this table.
#pragma once

#include <string>

#include "archive/transfer/archive_transfer.h"

struct TransferFormat {
    const char* file_noun;  // how messages name such a file: "archive", "CSV file"
    // Why the catalogue cannot be exported at all, or "": asked before the
    // file is created, so that a refusal leaves a file of that name as it was.
    std::string (*export_refusal)(Relation* relation);
    ArchiveResult (*export_albums)(Relation* relation, int index, HFILE file,
                                   const std::string& file_name, const ArchiveProgress* progress,
                                   FileAccess& access);
    // Puts the exported file in place of the file of its name when it is complete.
    void (*close_export)(HFILE file, FileReplacement& replacement, const std::string& file_name,
                         ArchiveResult& result);
    ArchiveResult (*import_albums)(Relation* relation, HFILE file, const std::string& file_name,
                                   const ConfirmNotEmpty& confirm, const ArchiveProgress* progress,
                                   FileAccess& access);
};

extern const TransferFormat ARCHIVE_FORMAT;
