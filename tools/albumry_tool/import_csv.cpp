/*
 * The import-csv subcommand: import_with in the CSV format, with its usage line.
 */
#include "archive/csv/csv_transfer.h"
#include "tools/albumry_tool/file_transfer.h"

int run_import_csv(ToolArguments arguments) {
    return import_with(CSV_FORMAT, arguments, "import-csv FILE.rel IN.csv [--yes]");
}
