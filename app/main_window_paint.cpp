#include "app/main_window_paint.h"

#include <cstdio>
#include <span>
#include <string>

#include "app/state.h"
#include "platform/templates.h"

std::uint16_t logo_colour_count = 0;
HPALETTE logo_palette = nullptr;

namespace {

// The logo resource, checked whole: header, colour table and every scan line.
struct Logo {
    BitmapInfoHeader header;
    const std::uint8_t* colour_table = nullptr;
    const std::uint8_t* bits = nullptr;
};

std::span<const std::uint8_t> logo_bitmap;

// Characters of the name drawn last; a long one can reach beyond the blanked line.
std::size_t shown_name_length = 0;

// A name longer than this can reach beyond the 27 blanks that clear the name line.
constexpr std::size_t LONGEST_BLANKED_NAME = 12;

bool read_logo(std::span<const std::uint8_t> bytes, Logo* logo) {
    if (!read_bitmap_info_header(bytes.data(), bytes.size(), &logo->header)) return false;
    const BitmapInfoHeader& h = logo->header;
    if (h.width <= 0 || h.height <= 0 || h.size < 40 || h.size > bytes.size()) return false;
    const std::size_t table_bytes = 4u * dib_colour_count(h);
    const std::size_t row_bytes = (static_cast<std::size_t>(h.width) * h.bit_count + 31) / 32 * 4;
    const std::size_t bits_start = h.size + table_bytes;
    if (row_bytes == 0 || bits_start > bytes.size() ||
        (bytes.size() - bits_start) / row_bytes < static_cast<std::size_t>(h.height)) {
        return false;
    }
    logo->colour_table = bytes.data() + h.size;
    logo->bits = bytes.data() + bits_start;
    return true;
}

void draw_name(HDC dc) {
    text_out(dc, name_x(db_path.size()), NAME_Y, db_path);
    shown_name_length = db_path.size();
}

void draw_count(HDC dc) {
    char count[24];
    std::snprintf(count, sizeof count, "%-4ld", static_cast<long>(record_count));
    message_buffer = count;
    text_out(dc, COUNT_X, COUNT_Y, message_buffer);
}

}  // namespace

std::uint16_t dib_colour_count(const BitmapInfoHeader& header) {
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
    if (!read_logo(logo_bitmap, &logo)) return;
    logo_colour_count = dib_colour_count(logo.header);
    LogicalPalette palette;
    palette.version = 0x300;
    for (unsigned i = 0; i < logo_colour_count; ++i) {
        const std::uint8_t* entry = logo.colour_table + 4 * i;  // blue, green, red, reserved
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

    dc = get_dc(window);
    set_bk_mode(dc, TRANSPARENT);
    set_text_color(dc, STATUS_TEXT_COLOUR);
    draw_name(dc);
    draw_count(dc);
    release_dc(window, dc);
}

void show_catalogue_status(HWND window) {
    // The blanks below clear a name of up to 12 characters; after a longer one
    // the whole picture is painted again so that none of it stays behind.
    if (shown_name_length > LONGEST_BLANKED_NAME) {
        invalidate_window(window, true);
        update_window(window);
    }
    HDC dc = get_dc(window);
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, STATUS_BACKGROUND);
    set_text_color(dc, STATUS_TEXT_COLOUR);
    text_out(dc, 390, NAME_Y, std::string(27, ' '));
    draw_name(dc);
    text_out(dc, COUNT_X, COUNT_Y, std::string(6, ' '));
    draw_count(dc);
    release_dc(window, dc);
}
