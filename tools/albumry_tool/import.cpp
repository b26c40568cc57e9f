/*
 * The import subcommand: import_with in the archive format, with its usage line.
 */
#include "tools/albumry_tool/file_transfer.h"

int run_import(ToolArguments arguments) {
    return import_with(ARCHIVE_FORMAT, arguments, "import FILE.rel ARCHIVE.rla [--yes]");
}
