// Shared by the file layer's own sources; callers use platform/file.h.
#pragma once

#include "platform/file.h"

// Asks the test seam how much of a call to carry out: the count, fewer to cut
// the call short, or -1 to fail it.
long file_fault_allowance(FileCall call, std::size_t count);
