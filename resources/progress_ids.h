// The controls of the small dialogs shown while an archive or a CSV file is
// written (ARCHIVEOUT, CSVOUT) or read (ARCHIVEIN, CSVIN) and while the listing
// prints (PRINTSTOP).
#pragma once

constexpr int EXPORT_HEADING = 501;
constexpr int EXPORT_NUMBER_LABEL = 502;
constexpr int EXPORT_ALBUM_NUMBER = 503;  // the number of the album being written
constexpr int EXPORT_NAME_LABEL = 504;
constexpr int EXPORT_ARCHIVE_NAME = 505;  // the name of the file written
constexpr int EXPORT_CANCEL = 506;

constexpr int IMPORT_HEADING = 511;
constexpr int IMPORT_NUMBER_LABEL = 512;
constexpr int IMPORT_ALBUM_NUMBER = 513;  // the number of the album last read
constexpr int IMPORT_NAME_LABEL = 514;
constexpr int IMPORT_ARCHIVE_NAME = 515;  // the name of the file read
constexpr int IMPORT_CANCEL = 516;

constexpr int PRINT_PAGE_TEXT = 517;  // "Printing Page Number %d"
