// The pieces install_albumry_resources() puts together, one per family of
// resources, each in its own source file.
#pragma once

#include <cstdint>
#include <span>

#include "platform/templates.h"

MenuTemplate make_main_menu();  // AYMENU

// The four file-name dialogs share one design; they differ in caption, label,
// button text, control id base and position.
DialogTemplate make_open_template();     // OPEN
DialogTemplate make_create_template();   // CREATE
DialogTemplate make_blast_template();    // BLAST
DialogTemplate make_archive_template();  // ARCHIVE

DialogTemplate make_search_template();       // SEARCH
DialogTemplate make_find_template();         // FIND
DialogTemplate make_archive_out_template();  // ARCHIVEOUT
DialogTemplate make_archive_in_template();   // ARCHIVEIN
DialogTemplate make_print_stop_template();   // PRINTSTOP
DialogTemplate make_about_template();        // ABOUTBOX

// Generated at build time by tools/make_logo (see resources/CMakeLists.txt).
std::span<const std::uint8_t> logo_bitmap_bytes();  // "Logo": 544 x 369, 4 bits per pixel
std::span<const std::uint8_t> app_icon_bytes();     // "AYIcon"
