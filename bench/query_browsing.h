// Browsing in the query dialog, driven through the headless backend as a user
// would: the main window, the catalogue opened as the Open command opens it,
// the dialog run from the menu, and its next-album action (the scroll bar's
// line down) from the first album to the last.
#pragma once

#include <cstdint>
#include <string>

#include "bench/workload.h"

// Opens the catalogue at `path`, which holds `albums` albums, in title order,
// steps through all of it in the query dialog and closes it again. Each step
// adds one operation to `measurement`.
void browse_query_dialog(const std::string& path, std::int32_t albums, Measurement& measurement);
