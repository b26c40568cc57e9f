// The pieces install_albumry_resources() puts together, one per family of
// resources, each in its own source file.
#pragma once

#include <cstdint>
#include <span>

#include "platform/templates.h"

MenuTemplate make_main_menu();  // AYMENU

// The file-name dialogs share one design; they differ in caption, label,
// button text, control id base and position.
DialogTemplate make_open_template();      // OPEN
DialogTemplate make_create_template();    // CREATE
DialogTemplate make_blast_template();     // BLAST
DialogTemplate make_archive_template();   // ARCHIVE
DialogTemplate make_csv_file_template();  // CSVFILE

DialogTemplate make_search_template();  // SEARCH
DialogTemplate make_find_template();    // FIND
// The progress dialogs of the transfers: one design for exports, one for
// imports, whose texts name the kind of file.
DialogTemplate make_archive_out_template();  // ARCHIVEOUT
DialogTemplate make_archive_in_template();   // ARCHIVEIN
DialogTemplate make_csv_out_template();      // CSVOUT
DialogTemplate make_csv_in_template();       // CSVIN
DialogTemplate make_print_stop_template();   // PRINTSTOP
DialogTemplate make_about_template();        // ABOUTBOX

// Generated at build time by tools/make_logo (see resources/CMakeLists.txt).
std::span<const std::uint8_t> logo_bitmap_bytes();  // "Logo": 544 x 369, 4 bits per pixel
std::span<const std::uint8_t> app_icon_bytes();     // "AYIcon"
