// A small built-in pixel font for the logo generator: 5 x 9 cells (caps on
// rows 0-6, descenders on rows 7-8) and the pixel-art scalers that smooth its
// diagonals when it is drawn large.
#pragma once

#include <string_view>
#include <vector>

// A one-bit picture: true where ink is.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> bits;

    Mask(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(w * h), false) {}
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               bits[static_cast<std::size_t>(y * width + x)];
    }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            bits[static_cast<std::size_t>(y * width + x)] = true;
    }
};

constexpr int GLYPH_WIDTH = 5;
constexpr int GLYPH_HEIGHT = 9;
constexpr int GLYPH_ADVANCE = 6;

// The text set in the font at one pixel per dot, a glyph every `advance`
// pixels; characters the font lacks show as blanks.
Mask render_text(std::string_view text, int advance = GLYPH_ADVANCE);

// Thickens every stroke by one pixel to the right (one column wider).
Mask embolden(const Mask& in);

// Scale2x and Scale3x: enlarge by 2 or 3, rounding off stair-steps.
Mask scale2x(const Mask& in);
Mask scale3x(const Mask& in);
