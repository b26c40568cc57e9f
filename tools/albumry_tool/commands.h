// albumry-tool: the catalogue file commands for users and scripts. Each
// subcommand lives in its own file, is declared here, and has one row in the
// dispatch table of main.cpp. A subcommand receives the arguments after its
// name and returns the exit status: 0 done, 1 the file is not sound (or the
// work failed), 2 wrong usage or a file that cannot be opened.
#pragma once

#include <span>

using ToolArguments = std::span<char* const>;

constexpr int EXIT_DONE = 0;
constexpr int EXIT_UNSOUND = 1;
constexpr int EXIT_USAGE = 2;

// check FILE: the header summary, lock_byte in words, and the consistency of
// the trees and the record area. Reads only.
int run_check(ToolArguments arguments);

// list FILE [--index N]: the records in the order of index N (default 0), one
// line each, fields separated by tabs. Reads only.
int run_list(ToolArguments arguments);

// repair FILE [--force]: rebuilds every index from the record data after a
// crash (engine/repair.h); refuses a file that shows users or locks unless forced.
int run_repair(ToolArguments arguments);

// create FILE [--force]: writes the empty album catalogue into FILE; an
// existing file is replaced only with --force, and never while running
// programs have it open.
int run_create(ToolArguments arguments);

// blast FILE [--force]: clears the user count and the locks of a catalogue
// that programs left behind, printing what it found; refuses a file that is
// not one, and one that running programs have open unless forced.
int run_blast(ToolArguments arguments);

// export FILE.rel ARCHIVE.rla [--index 0|1]: writes the catalogue's albums to
// an archive, by artist unless told (archive/transfer/archive_transfer.h).
int run_export(ToolArguments arguments);

// import FILE.rel ARCHIVE.rla [--yes]: adds an archive's albums to the
// catalogue; one that has albums already needs a yes on the terminal or --yes.
int run_import(ToolArguments arguments);

// export-csv FILE.rel OUT.csv [--index 0|1] and import-csv FILE.rel IN.csv
// [--yes]: the same with a CSV file for spreadsheets (archive/csv/csv_transfer.h).
int run_export_csv(ToolArguments arguments);
int run_import_csv(ToolArguments arguments);

// print FILE.rel --pdf OUT.pdf [--index 0|1]: the printed listing, by artist
// unless told, written as a PDF file (builds with the Qt backend only).
int run_print(ToolArguments arguments);
