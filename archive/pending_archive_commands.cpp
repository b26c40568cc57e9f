// TEMPORARY: stands in for export and import until they are written; delete
// this file then. Each tells the user that the command is not there yet.
#include "archive/archive_commands.h"

void archive_export(HWND owner) {
    message_box(owner, "Export Database is not available yet.", "Albumry", MB_ICONINFORMATION);
}

void archive_import(HWND owner) {
    message_box(owner, "Import Database is not available yet.", "Albumry", MB_ICONINFORMATION);
}
