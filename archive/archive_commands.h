// Export Database and Import Database: writing the open catalogue to an
// archive file and loading an archive into it. owner is the main window.
#pragma once

#include "platform/window.h"

void archive_export(HWND owner);
void archive_import(HWND owner);
