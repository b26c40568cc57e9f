// Drawing: device contexts onto a window's persistent surface (or a printer
// page), palettes, device-independent bitmaps and text.
//
// Each window keeps a surface: the list of what has been drawn on it since it
// was last cleared. WM_PAINT and device contexts taken outside painting both
// draw onto it; the backend shows it (Qt paints it, headless keeps it for tests
// to read). Colours are true colour: a palette only records its entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

using COLORREF = std::uint32_t;  // 0x00BBGGRR
constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr unsigned red_of(COLORREF c) {
    return c & 0xFF;
}
constexpr unsigned green_of(COLORREF c) {
    return (c >> 8) & 0xFF;
}
constexpr unsigned blue_of(COLORREF c) {
    return (c >> 16) & 0xFF;
}

// Background modes for text.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

struct DeviceContext;
using HDC = DeviceContext*;

struct PaintStruct {
    HDC dc = nullptr;
    bool erase = false;
    Rect paint;
};

// Painting, inside WM_PAINT only.
HDC begin_paint(HWND window, PaintStruct* paint);
void end_paint(HWND window, const PaintStruct* paint);
// A device context for the whole client area, outside painting.
HDC get_dc(HWND window);
int release_dc(HWND window, HDC dc);

int set_bk_mode(HDC dc, int mode);  // returns the previous mode
COLORREF set_text_color(HDC dc, COLORREF colour);
COLORREF set_bk_color(HDC dc, COLORREF colour);
// Draws text with its top-left corner at (x, y) in the device context's font.
bool text_out(HDC dc, int x, int y, std::string_view text);
// Fills `rect` (right and bottom edges excluded) with `colour`, whatever the
// background mode: erases a cell of text whole, whatever was drawn in it.
bool fill_rect(HDC dc, const Rect& rect, COLORREF colour);

// ---- Measuring text on windows -----------------------------------------------------
// The width of `text` and the height of a line, in pixels of the font that
// text_out draws with on windows (the backend measures).
int window_text_width(std::string_view text);
int window_line_height();
// `text` when it is at most `width` pixels wide on a window; else as many
// whole characters of its start and of its end as fit with "..." between
// them (at least the "..."), so that a long name keeps what tells it apart.
std::string elide_text_middle(std::string_view text, int width);

// ---- Palettes ------------------------------------------------------------------
struct PaletteEntry {
    std::uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
struct LogicalPalette {
    std::uint16_t version = 0x300;
    std::vector<PaletteEntry> entries;
};
struct Palette;
using HPALETTE = Palette*;
HPALETTE create_palette(const LogicalPalette& palette);
void delete_palette(HPALETTE palette);
// Returns the previously selected palette.
HPALETTE select_palette(HDC dc, HPALETTE palette, bool force_background);
unsigned realize_palette(HDC dc);  // the number of entries mapped
// The entries the palette was made with; nullptr for a deleted or unknown palette.
const LogicalPalette* palette_entries(HPALETTE palette);

// ---- Device-independent bitmaps ----------------------------------------------------
// The 40-byte information header that starts a bitmap resource (little-endian on disk).
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // positive: bottom-up rows
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 0;
    std::uint32_t compression = 0;
    std::uint32_t size_image = 0;
    std::int32_t x_pels_per_meter = 0;
    std::int32_t y_pels_per_meter = 0;
    std::uint32_t colors_used = 0;
    std::uint32_t colors_important = 0;
};
// Reads the header from the first 40 bytes of a bitmap resource; false when too short.
bool read_bitmap_info_header(const std::uint8_t* bytes, std::size_t size, BitmapInfoHeader* out);

constexpr unsigned DIB_RGB_COLORS = 0;
// Copies scan lines of a bitmap (colour table of 4-byte blue, green, red,
// reserved entries; rows padded to 4 bytes) onto the device context as one
// image. Depths 1, 4, 8 (with colour_table: colors_used entries, or 2^depth
// when that is 0; an index beyond them draws black) and 24 bits, uncompressed, with
// DIB_RGB_COLORS. `bits` holds scan lines start_scan .. start_scan+scan_lines-1
// in storage order (the bottom row first for a positive height); (source_x,
// source_y) is the lower-left corner of the part copied, counted from the
// bitmap's lower-left corner as bottom-up bitmaps count. Pixels outside the
// bitmap or the given scan lines are not drawn.
// REQUIRES: bits holds scan_lines rows of the bitmap's padded width.
// Returns the number of scan lines drawn; 0 for a bitmap it cannot read.
int set_dib_bits_to_device(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                           unsigned start_scan, unsigned scan_lines, const std::uint8_t* bits,
                           const BitmapInfoHeader& info, const std::uint8_t* colour_table,
                           unsigned colour_use);

// ---- The surface, as the backends and tests read it ------------------------------------
struct DrawText {
    int x = 0, y = 0;
    std::string text;
    COLORREF colour = 0;
    COLORREF background = 0xFFFFFF;
    bool opaque = false;
};
struct DrawImage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first, width × height
};
struct DrawFill {
    int x = 0, y = 0, width = 0, height = 0;
    COLORREF colour = 0;
};
struct DrawOp {
    enum class Kind { text, image, fill } kind = Kind::text;
    DrawText text;
    DrawImage image;
    DrawFill fill;
};
// What has been drawn on the window's surface, oldest first.
const std::vector<DrawOp>& window_surface(HWND window);
