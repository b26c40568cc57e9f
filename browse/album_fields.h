// Album fields to and from dialog boxes. A text field read from a file need
// not hold its NUL: its text then ends with the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/window.h"

template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

// A date or track count box as the album stores it: 0 when the box holds no
// number the platform accepts (0..65535).
std::int16_t read_number_box(HWND dialog, int id);
