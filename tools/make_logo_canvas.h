// A 16-colour picture for the logo generator: one colour index per pixel,
// top row first, and the few shapes the artwork is made of.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/make_logo_colours.h"
#include "tools/make_logo_font.h"

struct Canvas {
    int width, height;
    std::vector<std::uint8_t> pixels;

    Canvas(int w, int h, Colour background)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h), background) {}

    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, std::uint8_t colour) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }

    // Colours every pixel for which `paint` answers a colour (-1 leaves it).
    void shade(int left, int top, int right, int bottom,
               const std::function<int(int, int)>& paint) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (int colour = paint(x, y); colour >= 0)
                    set(x, y, static_cast<std::uint8_t>(colour));
    }

    void fill_rect(int left, int top, int right, int bottom, std::uint8_t colour) {
        shade(left, top, right, bottom, [&](int, int) { return colour; });
    }

    // Pixels whose centre lies between radius `inner` and `outer` of (cx, cy).
    void fill_ring(double cx, double cy, double inner, double outer, std::uint8_t colour) {
        const int r = static_cast<int>(outer) + 1;
        shade(static_cast<int>(cx) - r, static_cast<int>(cy) - r, static_cast<int>(cx) + r + 1,
              static_cast<int>(cy) + r + 1, [&](int x, int y) {
                  const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                  return d >= inner && d < outer ? colour : -1;
              });
    }
    void fill_circle(double cx, double cy, double radius, std::uint8_t colour) {
        fill_ring(cx, cy, -1, radius, colour);
    }

    // Draws a mask with its top-left corner at (x, y).
    void stamp(const Mask& mask, int x, int y, std::uint8_t colour) {
        for (int my = 0; my < mask.height; ++my)
            for (int mx = 0; mx < mask.width; ++mx)
                if (mask.at(mx, my)) set(x + mx, y + my, colour);
    }
};
