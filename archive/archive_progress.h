// The progress dialogs of Export and Import: the archive's name, then the
// number of the album in hand, each shown at once because the transfer
// dispatches no messages until it ends.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window.h"

void show_progress_text(HWND dialog, int id, std::string_view text);
void show_album_number(HWND dialog, int id, std::int32_t album);

// The procedure both progress dialogs share: `transfer` runs inside WM_USER,
// then the dialog destroys itself.
LRESULT progress_dialog_procedure(HWND dialog, unsigned message, void (*transfer)(HWND dialog));
