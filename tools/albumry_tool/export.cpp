/*
 * The export subcommand: export_with in the archive format, with its usage line.
 */
#include "tools/albumry_tool/file_transfer.h"

int run_export(ToolArguments arguments) {
    return export_with(ARCHIVE_FORMAT, arguments, "export FILE.rel ARCHIVE.rla [--index 0|1]");
}
