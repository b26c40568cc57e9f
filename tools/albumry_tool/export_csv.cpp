/*
 * The export-csv subcommand: export_with in the CSV format, with its usage line.
 */
#include "archive/csv/csv_transfer.h"
#include "tools/albumry_tool/file_transfer.h"

int run_export_csv(ToolArguments arguments) {
    return export_with(CSV_FORMAT, arguments, "export-csv FILE.rel OUT.csv [--index 0|1]");
}
