// Album fields to and from dialog boxes (their texts: field_text in
// catalogue/album.h).
#pragma once

#include <cstdint>

#include "catalogue/album.h"
#include "platform/window.h"

// A date or track count box as the album stores it: 0 when the box holds no
// number the platform accepts (0..65535).
std::int16_t read_number_box(HWND dialog, int id);
