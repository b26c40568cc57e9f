// Moving albums between an open catalogue and a CSV file, one album a row
// (archive/csv/album_row.h) behind a header row that names the columns. The
// CSV commands run these inside their progress dialogs, albumry-tool from the
// command line; both through CSV_FORMAT, as they run the archive's. The file
// is opened and closed by the caller.
#pragma once

#include <string>

#include "archive/transfer/transfer_format.h"

// Why `relation` cannot be exported at all (not an album catalogue, its count
// unreadable), or "" when it can. A CSV file holds any number of albums.
std::string csv_export_refusal(Relation* relation);

// Writes the header row and every album of `relation`, in the order of index
// `index`, to `file` (opened for writing, empty), in UTF-8 with CR LF line
// ends. Stops at the first album that cannot be read or written, with an
// error that names `csv_name`, or when `progress` (which may be null) says
// Cancel. The catalogue is not changed. The file is written through `access`.
ArchiveResult export_csv(Relation* relation, int index, HFILE file, const std::string& csv_name,
                         const ArchiveProgress* progress,
                         FileAccess& access = system_file_access());

// close_exported_archive for a CSV file: only a complete one takes the place
// of the file of its name.
void close_exported_csv(HFILE file, FileReplacement& replacement, const std::string& csv_name,
                        ArchiveResult& result);

// Adds an album for every row of the CSV file in `file` to `relation`, each
// with a new serial number, in file order; all of them or none. It reads and
// checks the whole file before anything is added: a header row naming the
// columns, then rows that each make an album. The first row that breaks a
// rule ends it with the line on which that row starts and the reason, and
// adds nothing; so does a Cancel of `progress` (which may be null). Then,
// when the catalogue already has albums, it asks `confirm` (a refusal ends it
// with no error), and one engine operation adds them all (rel_add_many). The
// file is read through `access`.
ArchiveResult import_csv(Relation* relation, HFILE file, const std::string& csv_name,
                         const ConfirmNotEmpty& confirm, const ArchiveProgress* progress,
                         FileAccess& access = system_file_access());

extern const TransferFormat CSV_FORMAT;
