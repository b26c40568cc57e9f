/*
 * Loads the logo bitmap resource, checks it before any pointer is taken into it, and builds a
 * palette from its colour table. It then paints the logo at the window's top left and the
 * catalogue status over it. load_logo and paint_main_window each find the resource again and rerun
 * read_logo. The palette made on WM_CREATE is selected on every paint and deleted by release_logo.
 */
#include "app/main_window_paint.h"

#include <span>
#include <string>

#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "filedlg/catalogue_status.h"
#include "platform/templates.h"

namespace {

// The logo resource, checked whole: header, colour table and every scan line.
struct Logo {
    BitmapInfoHeader header;
    // Both pointers point into the resource bytes and are valid only as long as those bytes are.
    const std::uint8_t* colour_table = nullptr;
    const std::uint8_t* bits = nullptr;
};

// Found again on each load and paint; emptied on release.
std::span<const std::uint8_t> logo_bitmap;

bool read_logo(std::span<const std::uint8_t> bytes, Logo* logo) {
    if (!read_bitmap_info_header(bytes.data(), bytes.size(), &logo->header)) return false;
    const BitmapInfoHeader& h = logo->header;
    // h.size is the header's own length: at least the 40-byte info header, and within the
    // resource.
    if (h.width <= 0 || h.height <= 0 || h.size < 40 || h.size > bytes.size()) return false;
    // Four bytes per colour entry.
    const std::size_t table_bytes = 4u * dib_colour_count(h);
    // Rows are padded to 32 bits: width 100 at 4 bits is 400 bits, (400+31)/32 = 13 words, 52
    // bytes.
    const std::size_t row_bytes = (static_cast<std::size_t>(h.width) * h.bit_count + 31) / 32 * 4;
    const std::size_t bits_start = h.size + table_bytes;
    // Dividing instead of multiplying row_bytes by height cannot overflow; the zero check guards
    // the division when bit_count is 0.
    if (row_bytes == 0 || bits_start > bytes.size() ||
        (bytes.size() - bits_start) / row_bytes < static_cast<std::size_t>(h.height)) {
        return false;
    }
    logo->colour_table = bytes.data() + h.size;
    logo->bits = bytes.data() + bits_start;
    return true;
}

}  // namespace

std::uint16_t dib_colour_count(const BitmapInfoHeader& header) {
    // A nonzero colors_used wins, cut to 16 bits. Otherwise 1, 4 and 8 bits give 2, 16 and 256
    // colours, and other depths have no table.
    if (header.colors_used != 0) return static_cast<std::uint16_t>(header.colors_used & 0xFFFF);
    switch (header.bit_count) {
        case 1:
            return 2;
        case 4:
            return 16;
        case 8:
            return 256;
        default:
            return 0;
    }
}

void load_logo(HWND) {
    db_path = "None";
    logo_bitmap = find_resource(RT_BITMAP, "Logo");
    Logo logo;
    // A logo that fails the checks leaves no palette made and logo_colour_count unchanged.
    if (!read_logo(logo_bitmap, &logo)) return;
    logo_colour_count = dib_colour_count(logo.header);
    LogicalPalette palette;
    palette.version = 0x300;
    for (unsigned i = 0; i < logo_colour_count; ++i) {
        const std::uint8_t* entry = logo.colour_table + 4 * i;  // blue, green, red, reserved
        // The table is stored blue, green, red; the entry takes red, green, blue.
        palette.entries.push_back(PaletteEntry{entry[2], entry[1], entry[0], 0});
    }
    logo_palette = create_palette(palette);
}

void release_logo() {
    if (logo_palette != nullptr) delete_palette(logo_palette);
    logo_palette = nullptr;
    logo_bitmap = {};
}

void paint_main_window(HWND window) {
    PaintStruct paint;
    HDC dc = begin_paint(window, &paint);
    // Selected and realized before drawing, so the bitmap's colours are mapped through the logo's
    // palette.
    select_palette(dc, logo_palette, false);
    realize_palette(dc);
    logo_bitmap = find_resource(RT_BITMAP, "Logo");
    Logo logo;
    if (read_logo(logo_bitmap, &logo)) {
        const BitmapInfoHeader& h = logo.header;
        set_dib_bits_to_device(dc, 0, 0, h.width, h.height, 0, 0, 0,
                               static_cast<unsigned>(h.height), logo.bits, h, logo.colour_table,
                               DIB_RGB_COLORS);
    }
    end_paint(window, &paint);

    // The text is drawn after end_paint, on a separately obtained DC. TRANSPARENT lets it lie over
    // the logo's panel with no background box.
    dc = get_dc(window);
    set_bk_mode(dc, TRANSPARENT);
    draw_catalogue_status(window, dc);
    release_dc(window, dc);
}
