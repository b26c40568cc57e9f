#include "archive/archive_progress.h"

#include <string>

void show_album_number(HWND dialog, int id, std::int32_t album) {
    set_item_text(dialog, id, std::to_string(album));
    update_window(dialog);
}
