// The device context behind an HDC. Its target is pluggable: a window's
// retained surface, or any other list of drawing operations (a printer page),
// so that one set of drawing calls serves the screen and the printer.
#pragma once

#include <functional>
#include <vector>

#include "platform/draw.h"

struct DeviceContext {
    // Where drawing lands. Invariant: valid while the device context lives.
    std::vector<DrawOp>* surface = nullptr;
    // Told after each drawing call (the window's backend, a page's owner); may be empty.
    std::function<void()> changed;
    HWND window = nullptr;  // the window drawn on, or nullptr for other targets
    bool painting = false;  // made by begin_paint
    int width = 0;          // the drawable area in device units, for an image
    int height = 0;         // that covers it all (see draw_image)

    int bk_mode = OPAQUE;
    COLORREF text_colour = RGB(0, 0, 0);
    COLORREF bk_colour = RGB(255, 255, 255);
    HPALETTE palette = nullptr;
};

// A device context that draws onto `surface`, an area of width × height device
// units. Deleted with delete_surface_dc; get_dc and begin_paint make theirs the same way.
HDC create_surface_dc(std::vector<DrawOp>* surface, int width, int height,
                      std::function<void()> changed);
void delete_surface_dc(HDC dc);
// Whether dc is a device context that has not been released or deleted.
bool is_live_dc(HDC dc);

// Appends an image to the device context's surface. An image that covers the
// whole drawable area hides everything beneath it, so those older operations
// are dropped to keep the surface short.
void draw_image(HDC dc, DrawImage image);
