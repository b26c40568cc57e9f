#include "browse/album_fields.h"

std::int16_t read_number_box(HWND dialog, int id) {
    bool ok = false;  // a refused number reads as 0
    return static_cast<std::int16_t>(get_item_unsigned(dialog, id, &ok));
}
