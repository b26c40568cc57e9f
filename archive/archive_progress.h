// The progress dialogs' one moving part: the number of the album in hand,
// shown at once because the transfer dispatches no messages until it ends.
#pragma once

#include <cstdint>

#include "platform/window.h"

void show_album_number(HWND dialog, int id, std::int32_t album);
