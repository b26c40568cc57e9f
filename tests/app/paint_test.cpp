// The main window's picture: the logo with the catalogue's name and album
// count drawn over its light-grey panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/main_window_paint.h"
#include "filedlg/catalogue_status.h"
#include "main_window_fixture.h"
#include "platform/draw.h"

namespace {

// 192 in each channel, the light grey of palette entry 8 checked below.
constexpr std::uint32_t LIGHT_GREY = 0xC0C0C0;
constexpr COLORREF BLUE = RGB(0, 0, 255);

// The first image op on the window's surface, which is the logo, or null if nothing has been
// drawn.
const DrawImage* logo_on(HWND window) {
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::image) return &op.image;
    }
    return nullptr;
}

// The last text drawn at (x, y), if any.
std::optional<DrawText> text_at(HWND window, int x, int y) {
    // A later text at the same point replaces the earlier one, so the last one drawn wins.
    std::optional<DrawText> found;
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::text && op.text.x == x && op.text.y == y) found = op.text;
    }
    return found;
}

// Marks the whole window for repainting and paints it at once, which adds a full set of draw ops
// to the surface.
void repaint(HWND window) {
    invalidate_window(window, true);
    update_window(window);
}

using PaintTest = MainWindowTest;

// On first paint the logo is drawn at the origin at its full size. The name "None" and the count
// "0   " are drawn in blue with no background box.
TEST_F(PaintTest, AtStartTheLogoShowsNoneAndNoAlbums) {
    const DrawImage* logo = logo_on(window);
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->x, 0);
    EXPECT_EQ(logo->y, 0);
    EXPECT_EQ(logo->width, 544);
    EXPECT_EQ(logo->height, 369);

    const auto name = text_at(window, 414, 270);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "None");
    EXPECT_EQ(name->colour, BLUE);
    EXPECT_FALSE(name->opaque);

    const auto count = text_at(window, 465, 295);
    ASSERT_TRUE(count);
    EXPECT_EQ(count->text, "0   ");
    EXPECT_EQ(count->colour, BLUE);
    EXPECT_FALSE(count->opaque);
}

TEST_F(PaintTest, TheTextsLandOnTheLogosLightGreyPanel) {
    const DrawImage* logo = logo_on(window);
    ASSERT_NE(logo, nullptr);
    // Checks each pixel of the half-open box [left, right) × [top, bottom) in a row-major array
    // 544 wide, and stops at the first miss so a bad logo gives one failure instead of thousands.
    auto all_light_grey = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (logo->pixels[static_cast<std::size_t>(y * logo->width + x)] != LIGHT_GREY) {
                    ADD_FAILURE() << "not light grey at " << x << ", " << y;
                    return;
                }
            }
        }
    };
    all_light_grey(370, 266, 540, 290);  // names of up to 26 characters
    all_light_grey(462, 292, 540, 312);  // the count
}

// The cases follow x = 422 - 2 × length: the 12 characters of "ABCDEFGH.REL" give 398, and "x"
// gives 420. Counts start at 465 and are padded with spaces to four characters, so 5 gives "5   ",
// while 1234567 is left unpadded.
TEST_F(PaintTest, NamesAreCentredAndCountsLeftAligned) {
    const struct {
        const char* name;
        std::int32_t count;
        int name_x;
        const char* count_text;
    } cases[] = {
        {"ABCDEFGH.REL", 5, 398, "5   "},
        {"a.rel", 1234, 412, "1234"},
        {"albums.rel", 1234567, 402, "1234567"},
        {"x", -1, 420, "-1  "},
    };
    for (const auto& c : cases) {
        db_path = c.name;
        record_count = c.count;
        repaint(window);
        const auto name = text_at(window, c.name_x, 270);
        ASSERT_TRUE(name) << c.name;
        EXPECT_EQ(name->text, c.name);
        const auto count = text_at(window, 465, 295);
        ASSERT_TRUE(count) << c.name;
        EXPECT_EQ(count->text, c.count_text);
    }
}

TEST_F(PaintTest, StatusRedrawErasesEachCellWholeOnGrey) {
    db_path = "albums.rel";
    record_count = 42;
    const std::size_t before = window_surface(window).size();
    show_catalogue_status(window);

    // Keeps only the ops that show_catalogue_status appended, by starting from the surface size
    // taken before the call.
    const std::vector<DrawOp> redraw(window_surface(window).begin() + static_cast<long>(before),
                                     window_surface(window).end());
    // Exactly four ops: each cell is filled with RGB(200, 200, 200), then its text is drawn opaque
    // on that same colour.
    ASSERT_EQ(redraw.size(), 4u);
    // The name's cell, then the name over it; the count's cell, then the count.
    const struct {
        Rect cell;
        int x, y;
        const char* text;
    } expected[] = {{name_cell(), 402, 270, "albums.rel"}, {count_cell(), 465, 295, "42  "}};
    for (std::size_t k = 0; k < 2; ++k) {
        const DrawOp& fill = redraw[2 * k];
        const DrawOp& text = redraw[2 * k + 1];
        ASSERT_EQ(fill.kind, DrawOp::Kind::fill);
        EXPECT_EQ(fill.fill.x, expected[k].cell.left);
        EXPECT_EQ(fill.fill.y, expected[k].cell.top);
        EXPECT_EQ(fill.fill.x + fill.fill.width, expected[k].cell.right);
        EXPECT_EQ(fill.fill.y + fill.fill.height, expected[k].cell.bottom);
        EXPECT_EQ(fill.fill.colour, RGB(200, 200, 200));
        ASSERT_EQ(text.kind, DrawOp::Kind::text);
        EXPECT_EQ(text.text.text, expected[k].text);
        EXPECT_EQ(text.text.x, expected[k].x);
        EXPECT_EQ(text.text.y, expected[k].y);
        EXPECT_TRUE(text.text.opaque);
        EXPECT_EQ(text.text.colour, BLUE);
        EXPECT_EQ(text.text.background, RGB(200, 200, 200));
    }
    // Both cells lie on the logo's light-grey panel.
    EXPECT_GE(name_cell().left, 370);
    EXPECT_LE(name_cell().right, 540);
    EXPECT_LE(count_cell().right, 540);
    EXPECT_LE(count_cell().bottom, 312);
}

// Whatever was drawn on the two lines before the last redraw lies inside a
// cell that the redraw filled afterwards: no digit of a longer count and no
// letter of a longer name stays behind, however wide the font draws them.
void expect_nothing_left_of_earlier_texts(HWND window) {
    const std::vector<DrawOp>& surface = window_surface(window);
    // The index of the last fill on the surface, the count cell of the final redraw. Only fills up
    // to it can cover an earlier text.
    std::size_t last_fill = 0;
    for (std::size_t k = 0; k < surface.size(); ++k) {
        if (surface[k].kind == DrawOp::Kind::fill) last_fill = k;
    }
    // k + 3 < size skips the final redraw's last three ops: its name text, count fill and count
    // text. Every text drawn before that redraw is checked.
    for (std::size_t k = 0; k + 3 < surface.size(); ++k) {
        const DrawOp& earlier = surface[k];
        if (earlier.kind != DrawOp::Kind::text) continue;
        const int left = earlier.text.x, top = earlier.text.y;
        // The text's extent comes from the headless font's width and line height, so a count such
        // as "32767", five characters at 8 pixels, runs from 465 to 505 and must lie inside a
        // later fill.
        const int right = left + window_text_width(earlier.text.text);
        const int bottom = top + window_line_height();
        bool covered = false;
        for (std::size_t later = k + 1; later <= last_fill && !covered; ++later) {
            const DrawFill& fill = surface[later].fill;
            covered = surface[later].kind == DrawOp::Kind::fill && fill.x <= left &&
                      fill.y <= top && fill.x + fill.width >= right &&
                      fill.y + fill.height >= bottom;
        }
        EXPECT_TRUE(covered) << "\"" << earlier.text.text << "\" at " << left << ", " << top
                             << " stays visible";
    }
}

TEST_F(PaintTest, NoPartOfALongerNameOrCountStaysAfterTheStatusChanges) {
    const struct {
        const char* what;
        const char* name_before;
        std::int32_t count_before;
        const char* name_after;
        std::int32_t count_after;
    } cases[] = {
        {"closing a catalogue of 16,000", "albums.rel", 16000, "None", 0},
        {"opening 2 after 2,000", "big.rel", 2000, "small.rel", 2},
        {"the largest archive, then 1", "all.rel", 32767, "one.rel", 1},
        {"a long name, then None", "/home/someone/records/a_very_long_catalogue_name.rel", 3,
         "None", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh paint, so ops left from the previous case do not count.
        repaint(window);  // starts from the logo alone
        db_path = c.name_before;
        record_count = c.count_before;
        show_catalogue_status(window);
        db_path = c.name_after;
        record_count = c.count_after;
        show_catalogue_status(window);
        expect_nothing_left_of_earlier_texts(window);
    }
}

// A name too wide for the panel is elided in the middle and kept inside it;
// the whole name is the tooltip of its cell. Narrow names stay where name_x
// puts them, with no tooltip. (Headless characters are 8 pixels wide.)
TEST_F(PaintTest, ALongNameKeepsInsideThePanelWithTheWholeNameInATooltip) {
    const struct {
        const char* name;
        const char* shown;
        int x;
    } cases[] = {
        {"ABCDEFGH.REL", "ABCDEFGH.REL", 398},
        {"a_name_of_twenty.rel", "a_name_of_twenty.rel", 376},  // moved right to fit
        {"a_very_long_catalogue_name_for_the_test.rel", "a_very_lo...test.rel", 376},
        {"/home/someone/Sammlung_f\xC3\xBCr_\xC3\x96sterreich.rel", "/home/som...eich.rel", 376},
    };
    // Each case is checked after a full paint and after a status redraw, and both must place the
    // same text at the same x with the same tooltip.
    const Rect cell = name_cell();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db_path = c.name;
        for (bool redraw : {false, true}) {
            if (redraw) {
                show_catalogue_status(window);
            } else {
                repaint(window);
            }
            const auto name = text_at(window, c.x, 270);
            ASSERT_TRUE(name);
            EXPECT_EQ(name->text, c.shown);
            EXPECT_GE(name->x, PANEL_TEXT_LEFT);
            EXPECT_LE(name->x + window_text_width(name->text), PANEL_TEXT_RIGHT);
            const bool elided = std::string(c.shown) != c.name;
            // The tooltip is tested just inside two opposite corners of the name cell, so it
            // covers the whole cell. It is empty when the name is shown whole.
            EXPECT_EQ(tooltip_at(window, cell.left + 1, cell.top + 1), elided ? c.name : "");
            EXPECT_EQ(tooltip_at(window, cell.right - 1, cell.bottom - 1), elided ? c.name : "");
        }
    }
    db_path = "None";
    repaint(window);
    // Switching back to a short name must remove the tooltip left by the last long one.
    EXPECT_EQ(tooltip_at(window, cell.left + 1, cell.top + 1), "") << "no tooltip is left behind";
}

TEST(LogoResource, Is544By369With4BitsAndTheSixteenColoursInOrder) {
    install_albumry_resources();
    const std::span<const std::uint8_t> logo = find_resource(RT_BITMAP, "Logo");
    BitmapInfoHeader header;
    ASSERT_TRUE(read_bitmap_info_header(logo.data(), logo.size(), &header));
    EXPECT_EQ(header.width, 544);
    EXPECT_EQ(header.height, 369);
    EXPECT_EQ(header.bit_count, 4);
    EXPECT_EQ(header.compression, 0u);
    ASSERT_EQ(dib_colour_count(header), 16);
    // At 4 bits per pixel a 544-pixel row takes 272 bytes, already a multiple of 4, so no row is
    // padded. The header, sixteen 4-byte palette entries and 369 rows give the least size.
    ASSERT_GE(logo.size(), header.size + 16 * 4 + 272u * 369u);

    const std::uint8_t rgb[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
        {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
    // The palette follows the header, and each entry is stored blue, green, red and a spare byte,
    // hence the reversed offsets.
    const std::uint8_t* table = logo.data() + header.size;
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(table[4 * i + 2], rgb[i][0]) << "entry " << i;
        EXPECT_EQ(table[4 * i + 1], rgb[i][1]) << "entry " << i;
        EXPECT_EQ(table[4 * i + 0], rgb[i][2]) << "entry " << i;
    }
}

TEST(LogoResource, ColourCountComesFromTheHeader) {
    const struct {
        std::uint32_t colors_used;
        std::uint16_t bit_count;
        std::uint16_t count;
    } cases[] = {
        {0, 1, 2}, {0, 4, 16}, {0, 8, 256}, {0, 24, 0}, {0, 16, 0}, {7, 4, 7}, {0x10005, 8, 5},
    };
    for (const auto& c : cases) {
        BitmapInfoHeader header;
        header.colors_used = c.colors_used;
        header.bit_count = c.bit_count;
        EXPECT_EQ(dib_colour_count(header), c.count) << c.colors_used << " " << c.bit_count;
    }
}

}  // namespace
