// The 16 colours of Albumry's pictures (the logo, the built-in icon and the
// desktop icons): an index per colour and its red, green and blue.
#pragma once

#include <cstdint>

// Indexes into the logo's colour table, in the table's order.
enum Colour : std::uint8_t {
    BLACK,
    DARK_RED,
    DARK_GREEN,
    DARK_YELLOW,
    DARK_BLUE,
    DARK_MAGENTA,
    DARK_CYAN,
    GREY,
    LIGHT_GREY,
    RED,
    GREEN,
    YELLOW,
    BLUE,
    MAGENTA,
    CYAN,
    WHITE
};

// Red, green, blue of each colour index, in the order of enum Colour.
inline constexpr std::uint8_t COLOUR_TABLE[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};
