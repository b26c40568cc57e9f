// Drawing onto a window's retained surface: text with its colours and modes,
// device-independent bitmaps decoded to pixels, palettes, and painting.
#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "platform_fixture.h"

namespace {

// Counts WM_PAINT messages across each test; SetUp sets it back to zero, while last_paint_erased
// is only overwritten by the next paint.
int paints = 0;
bool last_paint_erased = false;

// Each paint appends one "painted" text operation to the window's surface, so the surface size
// after a paint shows whether the earlier drawing was erased.
LRESULT painting_procedure(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
        ++paints;
        PaintStruct paint;
        HDC dc = begin_paint(window, &paint);
        last_paint_erased = paint.erase;
        text_out(dc, 1, 2, "painted");
        end_paint(window, &paint);
        return 0;
    }
    return default_window_proc(window, message, wparam, lparam);
}

// A bitmap resource as the application stores one: header, colour table, bits.
struct Bitmap {
    BitmapInfoHeader info;
    std::vector<std::uint8_t> table;  // blue, green, red, reserved
    std::vector<std::uint8_t> bits;   // bottom row first, rows padded to 4 bytes
};

constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF,
                        BLACK = 0x000000, GREY = 0xC0C0C0;

// Lays each 0xRRGGBB value out as blue, green, red, zero, taking the low byte first; for example,
// RED 0xFF0000 becomes 00 00 FF 00.
std::vector<std::uint8_t> table_of(std::initializer_list<std::uint32_t> colours) {
    std::vector<std::uint8_t> table;
    for (std::uint32_t rgb : colours) {
        table.insert(table.end(),
                     {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
                      static_cast<std::uint8_t>(rgb >> 16), 0});
    }
    return table;
}

Bitmap bitmap(int width, int height, int bit_count, std::vector<std::uint8_t> table,
              std::vector<std::uint8_t> bits) {
    Bitmap b;
    b.info.width = width;
    b.info.height = height;
    b.info.bit_count = static_cast<std::uint16_t>(bit_count);
    // Only tables of 8 bits or less set colors_used, at four bytes an entry; for example, a
    // 24-byte table of six colours gives 6, while 24-bit bitmaps keep the header's default.
    if (bit_count <= 8) b.info.colors_used = static_cast<std::uint32_t>(table.size() / 4);
    b.table = std::move(table);
    b.bits = std::move(bits);
    return b;
}

class SurfaceTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        paints = 0;
        ASSERT_TRUE(register_window_class(WindowClass{"Painted", painting_procedure}));
        window = create_window("Painted", "Painted", WS_OVERLAPPEDWINDOW, 0, 0, 552, 415, nullptr,
                               nullptr);
        ASSERT_NE(window, nullptr);
    }

    // Draws through a fresh DC and hands back the newest surface operation when it is an image;
    // otherwise it returns a shared empty DrawImage so that the caller's checks fail instead of
    // reading a missing element.
    const DrawImage& draw(const Bitmap& b, int x, int y, int width, int height, int source_x,
                          int source_y, unsigned start_scan, unsigned lines, int* drawn) {
        HDC dc = get_dc(window);
        *drawn =
            set_dib_bits_to_device(dc, x, y, width, height, source_x, source_y, start_scan, lines,
                                   b.bits.data(), b.info, b.table.data(), DIB_RGB_COLORS);
        release_dc(window, dc);
        static const DrawImage none;
        const auto& surface = window_surface(window);
        return surface.empty() || surface.back().kind != DrawOp::Kind::image ? none
                                                                             : surface.back().image;
    }

    HWND window = nullptr;
};

TEST_F(SurfaceTest, TextKeepsColourBackgroundAndMode) {
    HDC dc = get_dc(window);
    // set_bk_mode returns the previous mode, which shows that a new DC starts opaque.
    EXPECT_EQ(set_bk_mode(dc, TRANSPARENT), OPAQUE);
    set_text_color(dc, RGB(0, 0, 255));
    EXPECT_TRUE(text_out(dc, 414, 270, "None"));
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, RGB(200, 200, 200));
    EXPECT_TRUE(text_out(dc, 465, 295, "0   "));
    release_dc(window, dc);
    // Once the DC is released, drawing with it fails and adds nothing, which is why the surface
    // holds exactly two operations.
    EXPECT_FALSE(text_out(dc, 0, 0, "after release"));

    const auto& surface = window_surface(window);
    ASSERT_EQ(surface.size(), 2u);
    EXPECT_EQ(surface[0].text.text, "None");
    EXPECT_EQ(surface[0].text.x, 414);
    EXPECT_EQ(surface[0].text.y, 270);
    EXPECT_EQ(surface[0].text.colour, RGB(0, 0, 255));
    EXPECT_FALSE(surface[0].text.opaque);
    EXPECT_EQ(surface[1].text.text, "0   ");
    EXPECT_TRUE(surface[1].text.opaque);
    EXPECT_EQ(surface[1].text.background, RGB(200, 200, 200));
}

TEST_F(SurfaceTest, AFilledRectangleIsKeptWithItsColourWhateverTheMode) {
    HDC dc = get_dc(window);
    set_bk_mode(dc, TRANSPARENT);
    // The right and bottom edges give width 536-465=71 and height 311-295=16, as checked below.
    EXPECT_TRUE(fill_rect(dc, Rect{465, 295, 536, 311}, RGB(200, 200, 200)));
    // An inside-out rectangle still succeeds and is kept with zero width and height, rather than a
    // negative size.
    EXPECT_TRUE(fill_rect(dc, Rect{10, 10, 5, 5}, RGB(1, 2, 3)));  // inside out: empty
    release_dc(window, dc);
    EXPECT_FALSE(fill_rect(dc, Rect{0, 0, 1, 1}, 0)) << "after release";

    const auto& surface = window_surface(window);
    ASSERT_EQ(surface.size(), 2u);
    EXPECT_EQ(surface[0].kind, DrawOp::Kind::fill);
    EXPECT_EQ(surface[0].fill.x, 465);
    EXPECT_EQ(surface[0].fill.y, 295);
    EXPECT_EQ(surface[0].fill.width, 71);
    EXPECT_EQ(surface[0].fill.height, 16);
    EXPECT_EQ(surface[0].fill.colour, RGB(200, 200, 200));
    EXPECT_EQ(surface[1].fill.width, 0);
    EXPECT_EQ(surface[1].fill.height, 0);
}

// Text too wide is cut in its middle to whole characters; the headless
// backend measures every character 8 pixels wide.
TEST(ElideTextMiddle, KeepsTheStartAndTheEndOfWholeCharacters) {
    static_assert(headless::WINDOW_CHAR_WIDTH == 8);
    const struct {
        const char* text;
        int width;
        const char* shown;
    } cases[] = {
        {"albums.rel", 80, "albums.rel"},                         // fits exactly
        {"albums.rel", 79, "alb...rel"},                          // one pixel short
        {"a_very_long_catalogue_name.rel", 100, "a_ver....rel"},  // 12 and 4 pixels to spare
        {"abcdef", 24, "..."},                                    // room for the dots alone
        {"abcdef", 10, "..."},                                    // never less than them
        {"", 0, ""},
        // UTF-8: "Ö" and "ü" are two bytes each, counted and kept whole.
        {"\xC3\x96_\xC3\xBC_\xC3\x96_\xC3\xBC_\xC3\x96_\xC3\xBC", 64,
         "\xC3\x96_\xC3\xBC..._\xC3\xBC"},
        {"\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC", 32, "\xC3\xBC..."},
        // Latin-1: one byte a character.
        {"Caf\xE9_M\xFCller_Z\xFCrich.rel", 80, "Caf\xE9...rel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = elide_text_middle(c.text, c.width);
        EXPECT_EQ(shown, c.shown);
        if (!shown.empty()) {
            // An elided text never exceeds its width, except that the three dots (24 pixels) are
            // always kept even when the width is smaller, as in the 10-pixel case.
            EXPECT_LE(window_text_width(shown), std::max(c.width, 24));
        }
    }
}

TEST_F(SurfaceTest, RegionTooltipsAreSetReplacedAndRemoved) {
    const Rect name{372, 270, 536, 286};
    EXPECT_EQ(tooltip_at(window, 400, 275), "");
    set_region_tooltip(window, name, "/home/someone/records/albums.rel");
    set_region_tooltip(window, Rect{0, 0, 10, 10}, "corner");
    EXPECT_EQ(tooltip_at(window, 372, 270), "/home/someone/records/albums.rel");
    EXPECT_EQ(tooltip_at(window, 535, 285), "/home/someone/records/albums.rel");
    // Regions are half-open: the right and bottom edges are excluded.
    EXPECT_EQ(tooltip_at(window, 536, 285), "") << "right and bottom edges are outside";
    EXPECT_EQ(tooltip_at(window, 5, 5), "corner");
    // Setting the same rectangle again replaces its text, and an empty text removes it without
    // touching the other region.
    set_region_tooltip(window, name, "other.rel");
    EXPECT_EQ(tooltip_at(window, 400, 275), "other.rel");
    set_region_tooltip(window, name, "");
    EXPECT_EQ(tooltip_at(window, 400, 275), "");
    EXPECT_EQ(tooltip_at(window, 5, 5), "corner");
}

TEST_F(SurfaceTest, FourBitBitmapDecodesBottomUpThroughItsColourTable) {
    // 3 × 2 pixels, rows of 2 bytes padded to 4. Bottom row: red green blue; top row: white black
    // grey.
    Bitmap b = bitmap(3, 2, 4, table_of({BLACK, RED, GREEN, BLUE, WHITE, GREY}),
                      {0x12, 0x30, 0xEE, 0xEE, 0x40, 0x50, 0xEE, 0xEE});
    int drawn = 0;
    // Rows are stored bottom first but drawn top first; for example, byte 0x12 gives indices 1 and
    // 2 (RED and GREEN) for the bottom row, which comes out last.
    const DrawImage& image = draw(b, 10, 20, 3, 2, 0, 0, 0, 2, &drawn);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(image.x, 10);
    EXPECT_EQ(image.y, 20);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{WHITE, BLACK, GREY, RED, GREEN, BLUE}));
}

TEST_F(SurfaceTest, BitmapDepthsAndPartsCopied) {
    struct Case {
        const char* name;
        Bitmap b;
        int width, height, source_x, source_y;
        unsigned start_scan, lines;
        int drawn;
        int image_y;
        std::vector<std::uint32_t> pixels;
    };
    // Each case also fixes the returned scan-line count and the image's top; for example, in "only
    // the top scan line given", start_scan 1 with one line draws only the top row at y 0, and in
    // "24 bits" each pixel's bytes are blue, green, red, so FF 00 00 is blue.
    const Case cases[] = {
        {"1 bit",
         bitmap(2, 2, 1, table_of({BLACK, WHITE}), {0x80, 0, 0, 0, 0x40, 0, 0, 0}),
         2,
         2,
         0,
         0,
         0,
         2,
         2,
         0,
         {BLACK, WHITE, WHITE, BLACK}},
        {"8 bits, index beyond the table is black",
         bitmap(2, 1, 8, table_of({RED, GREEN}), {1, 9, 0, 0}),
         2,
         1,
         0,
         0,
         0,
         1,
         1,
         0,
         {GREEN, BLACK}},
        {"24 bits",
         bitmap(1, 2, 24, {}, {0xFF, 0, 0, 0, 0, 0, 0xFF, 0}),
         1,
         2,
         0,
         0,
         0,
         2,
         2,
         0,
         {RED, BLUE}},
        {"only the top scan line given",
         bitmap(2, 2, 8, table_of({RED, GREEN, BLUE, WHITE}), {2, 3, 0, 0}),
         2,
         2,
         0,
         0,
         1,
         1,
         1,
         0,
         {BLUE, WHITE}},
        {"from the second column",
         bitmap(3, 1, 8, table_of({RED, GREEN, BLUE}), {0, 1, 2, 0}),
         3,
         1,
         1,
         0,
         0,
         1,
         1,
         0,
         {GREEN, BLUE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int drawn = 0;
        const DrawImage& image = draw(c.b, 0, 0, c.width, c.height, c.source_x, c.source_y,
                                      c.start_scan, c.lines, &drawn);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(image.y, c.image_y);
        EXPECT_EQ(image.pixels, c.pixels);
    }
}

TEST_F(SurfaceTest, UnreadableBitmapsDrawNothing) {
    struct Case {
        const char* name;
        int bit_count;
        std::uint32_t compression;
        int width;
    };
    for (Case c :
         {Case{"16 bits", 16, 0, 2}, Case{"compressed", 4, 2, 2}, Case{"no width", 4, 0, 0}}) {
        Bitmap b = bitmap(c.width, 1, c.bit_count, table_of({RED}), {0, 0, 0, 0});
        b.info.compression = c.compression;
        // Starting at -1 proves that the call itself reported zero lines, rather than the value
        // being left unset.
        int drawn = -1;
        draw(b, 0, 0, 2, 1, 0, 0, 0, 1, &drawn);
        EXPECT_EQ(drawn, 0) << c.name;
    }
    EXPECT_TRUE(window_surface(window).empty());
}

TEST_F(SurfaceTest, BitmapCoveringTheClientAreaDropsWhatItHides) {
    Rect client = client_rect(window);
    HDC dc = get_dc(window);
    text_out(dc, 0, 0, "hidden");
    Bitmap small = bitmap(1, 1, 8, table_of({RED}), {0, 0, 0, 0});
    set_dib_bits_to_device(dc, 5, 5, 1, 1, 0, 0, 0, 1, small.bits.data(), small.info,
                           small.table.data(), DIB_RGB_COLORS);
    EXPECT_EQ(window_surface(window).size(), 2u);  // a small image hides nothing

    // Rows are padded to a multiple of four bytes; for example, 537 one-byte pixels give
    // (537+3)/4*4 = 540.
    std::size_t stride = (static_cast<std::size_t>(client.right) + 3) / 4 * 4;
    Bitmap full = bitmap(client.right, client.bottom, 8, table_of({GREY}),
                         std::vector<std::uint8_t>(stride * client.bottom, 0));
    // An image that covers the whole client area drops the text and small image drawn before it,
    // so only this image and the text drawn afterwards remain.
    set_dib_bits_to_device(dc, 0, 0, client.right, client.bottom, 0, 0, 0, client.bottom,
                           full.bits.data(), full.info, full.table.data(), DIB_RGB_COLORS);
    text_out(dc, 0, 0, "over it");
    release_dc(window, dc);
    const auto& surface = window_surface(window);
    ASSERT_EQ(surface.size(), 2u);
    EXPECT_EQ(surface[0].kind, DrawOp::Kind::image);
    EXPECT_EQ(surface[1].text.text, "over it");
}

TEST_F(SurfaceTest, PaintingErasesOnlyWhenAsked) {
    show_window(window, SW_SHOW);  // a newly shown window is painted with erasing
    update_window(window);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(last_paint_erased);
    // Invalidating without erase keeps the first paint's text and adds another one, which gives
    // two operations; invalidating with erase clears them first, which leaves one.
    invalidate_window(window, false);
    update_window(window);
    EXPECT_FALSE(last_paint_erased);
    EXPECT_EQ(window_surface(window).size(), 2u);
    invalidate_window(window, true);
    update_window(window);
    EXPECT_TRUE(last_paint_erased);
    EXPECT_EQ(window_surface(window).size(), 1u);
    // With no invalid region left, update_window sends no WM_PAINT, so three paints in total.
    update_window(window);  // nothing due: no paint
    EXPECT_EQ(paints, 3);
}

TEST_F(SurfaceTest, PaletteRecordsItsEntriesAndIsRealizedWhereSelected) {
    LogicalPalette logical;
    for (int i = 0; i < 16; ++i) {
        logical.entries.push_back(PaletteEntry{static_cast<std::uint8_t>(i), 0, 0, 0});
    }
    HPALETTE palette = create_palette(logical);
    HDC dc = get_dc(window);
    // Realizing with no palette selected maps nothing, and selecting returns the previous palette,
    // here none.
    EXPECT_EQ(realize_palette(dc), 0u);
    EXPECT_EQ(select_palette(dc, palette, false), nullptr);
    EXPECT_EQ(realize_palette(dc), 16u);
    ASSERT_NE(palette_entries(palette), nullptr);
    EXPECT_EQ(palette_entries(palette)->entries[15].red, 15);
    delete_palette(palette);
    // After deletion, the DC realizes nothing, and the handle no longer resolves to entries.
    EXPECT_EQ(realize_palette(dc), 0u);
    EXPECT_EQ(palette_entries(palette), nullptr);
    release_dc(window, dc);
}

TEST(BitmapHeader, ReadsLittleEndianFieldsAndRefusesShortInput) {
    std::vector<std::uint8_t> bytes(40, 0);
    // The offsets follow the 40-byte bitmap info header: size at 0, width at 4, height at 8,
    // planes at 12, bit count at 14, colours used at 32, each read little-endian, so 0x20 0x02 is
    // 0x0220 = 544.
    bytes[0] = 40;
    bytes[4] = 0x20;  // width 544
    bytes[5] = 0x02;
    bytes[8] = 0x71;  // height 369
    bytes[9] = 0x01;
    bytes[12] = 1;
    bytes[14] = 4;
    bytes[32] = 16;
    BitmapInfoHeader info;
    ASSERT_TRUE(read_bitmap_info_header(bytes.data(), bytes.size(), &info));
    EXPECT_EQ(info.width, 544);
    EXPECT_EQ(info.height, 369);
    EXPECT_EQ(info.bit_count, 4);
    EXPECT_EQ(info.colors_used, 16u);
    // One byte short of the 40-byte header is refused.
    EXPECT_FALSE(read_bitmap_info_header(bytes.data(), 39, &info));
}

}  // namespace
