// Device-independent bitmaps: reading the information header and decoding
// 1-, 4-, 8- and 24-bit uncompressed scan lines into true-colour pixels.
#include <algorithm>
#include <cstring>

#include "platform/device_context.h"

namespace {

// Limits on the bitmap's sides and on the destination area; larger requests draw nothing.
constexpr std::int32_t MAX_SIDE = 32768;
constexpr std::int64_t MAX_PIXELS = 16 * 1024 * 1024;

// Little-endian reads, with byte 0 as the lowest.
std::uint32_t read_u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t read_u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// A view of scan lines already in memory: bits holds consecutive rows stride bytes apart, starting
// at the first line given. colour_table holds 4-byte entries in blue, green, red order, and the
// fourth byte is not read.
struct ScanLines {
    const std::uint8_t* bits;
    std::size_t stride;
    int bit_count;
    const std::uint8_t* colour_table;
    unsigned colours;

    std::uint32_t table_colour(unsigned index) const {
        if (index >= colours) return 0;  // an index beyond the table shows black
        const std::uint8_t* entry = colour_table + 4 * index;
        return (static_cast<std::uint32_t>(entry[2]) << 16) |
               (static_cast<std::uint32_t>(entry[1]) << 8) | entry[0];
    }

    // The colour (0x00RRGGBB) of column x of the k-th scan line held.
    std::uint32_t pixel(std::size_t k, int x) const {
        const std::uint8_t* row = bits + k * stride;
        switch (bit_count) {
            case 1:
                // 1-bit rows put the leftmost pixel in the top bit: x = 10 reads byte 1, bit 5.
                return table_colour((row[x >> 3] >> (7 - (x & 7))) & 1u);
            case 4:
                // 4-bit rows put the even column in the high nibble: x = 5 reads the low nibble of
                // byte 2.
                return table_colour((row[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0xFu);
            case 8:
                return table_colour(row[x]);
            // 24-bit pixels are stored blue, green, red and are repacked as 0x00RRGGBB.
            default: {
                const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
                return (static_cast<std::uint32_t>(p[2]) << 16) |
                       (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
            }
        }
    }
};

}  // namespace

bool read_bitmap_info_header(const std::uint8_t* bytes, std::size_t size, BitmapInfoHeader* out) {
    // Needs all 40 bytes of the header. The fields are read little-endian at fixed offsets and are
    // not validated here.
    if (bytes == nullptr || out == nullptr || size < 40) return false;
    out->size = read_u32(bytes);
    out->width = static_cast<std::int32_t>(read_u32(bytes + 4));
    out->height = static_cast<std::int32_t>(read_u32(bytes + 8));
    out->planes = read_u16(bytes + 12);
    out->bit_count = read_u16(bytes + 14);
    out->compression = read_u32(bytes + 16);
    out->size_image = read_u32(bytes + 20);
    out->x_pels_per_meter = static_cast<std::int32_t>(read_u32(bytes + 24));
    out->y_pels_per_meter = static_cast<std::int32_t>(read_u32(bytes + 28));
    out->colors_used = read_u32(bytes + 32);
    out->colors_important = read_u32(bytes + 36);
    return true;
}

unsigned dib_colour_count(const BitmapInfoHeader& header) {
    const unsigned bits = header.bit_count;
    if (bits != 1 && bits != 4 && bits != 8) return 0;
    const unsigned full = 1u << bits;
    // Only 1-, 4- and 8-bit bitmaps have a table. colors_used of 0 means the full 2^bits, and a
    // larger count is capped, so 8 bits with colors_used 300 gives 256.
    return header.colors_used != 0 ? std::min<std::uint32_t>(header.colors_used, full) : full;
}

std::size_t dib_row_bytes(const BitmapInfoHeader& header) {
    if (header.width <= 0) return 0;
    // Rows are padded to 4 bytes: width 3 at 24 bits is 72 bits, which rounds up to 96, so 12
    // bytes.
    return (static_cast<std::size_t>(header.width) * header.bit_count + 31) / 32 * 4;
}

int set_dib_bits_to_device(HDC dc, int x, int y, int width, int height, int source_x, int source_y,
                           unsigned start_scan, unsigned scan_lines, const std::uint8_t* bits,
                           const BitmapInfoHeader& info, const std::uint8_t* colour_table,
                           unsigned colour_use) {
    // Each rejected case returns 0 scan lines drawn.
    if (!is_live_dc(dc) || bits == nullptr || colour_use != DIB_RGB_COLORS) return 0;
    int bit_count = info.bit_count;
    if (bit_count != 1 && bit_count != 4 && bit_count != 8 && bit_count != 24) return 0;
    if (info.compression != 0 || info.width <= 0 || info.height == 0) return 0;
    if (info.width > MAX_SIDE || info.height > MAX_SIDE || info.height < -MAX_SIDE) return 0;
    if (width <= 0 || height <= 0 || static_cast<std::int64_t>(width) * height > MAX_PIXELS)
        return 0;

    const unsigned colours = dib_colour_count(info);
    if (colours != 0 && colour_table == nullptr) return 0;
    ScanLines lines{bits, dib_row_bytes(info), bit_count, colour_table, colours};
    int bitmap_height = info.height > 0 ? info.height : -info.height;
    bool bottom_up = info.height > 0;
    std::int64_t first_line = start_scan;
    // Only lines from start_scan up to start_scan + scan_lines are in bits, capped at the bitmap's
    // height. The sum is computed in 64 bits so it cannot overflow.
    std::int64_t end_line = std::min<std::int64_t>(first_line + scan_lines, bitmap_height);

    // The scan line shown in destination row dy, or -1 when none is held for it.
    auto scan_line_of_row = [&](int dy) -> std::int64_t {
        std::int64_t line = bottom_up ? static_cast<std::int64_t>(source_y) + (height - 1 - dy)
                                      : static_cast<std::int64_t>(source_y) + dy;
        return line >= first_line && line < end_line ? line : -1;
    };
    // Columns left of the bitmap (a negative source_x) or past its width are cut: source_x -2,
    // width 10 and a bitmap 6 wide give columns 2..8.
    int column_begin = std::max(0, -source_x);
    int column_end = static_cast<int>(
        std::min<std::int64_t>(width, static_cast<std::int64_t>(info.width) - source_x));
    int row_begin = 0;
    while (row_begin < height && scan_line_of_row(row_begin) < 0) ++row_begin;
    int row_end = row_begin;
    while (row_end < height && scan_line_of_row(row_end) >= 0) ++row_end;
    if (column_begin >= column_end || row_begin >= row_end) return 0;

    DrawImage image;
    image.x = x + column_begin;
    image.y = y + row_begin;
    image.width = column_end - column_begin;
    image.height = row_end - row_begin;
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int dy = row_begin; dy < row_end; ++dy) {
        // k counts from start_scan, because bits begins at that line.
        auto k = static_cast<std::size_t>(scan_line_of_row(dy) - first_line);
        for (int dx = column_begin; dx < column_end; ++dx) {
            image.pixels.push_back(lines.pixel(k, source_x + dx));
        }
    }
    // Returns the number of rows drawn, which is the number of scan lines used.
    int drawn = image.height;
    draw_image(dc, std::move(image));
    return drawn;
}
