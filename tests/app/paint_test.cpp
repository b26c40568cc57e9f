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

constexpr std::uint32_t LIGHT_GREY = 0xC0C0C0;
constexpr COLORREF BLUE = RGB(0, 0, 255);

const DrawImage* logo_on(HWND window) {
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::image) return &op.image;
    }
    return nullptr;
}

// The last text drawn at (x, y), if any.
std::optional<DrawText> text_at(HWND window, int x, int y) {
    std::optional<DrawText> found;
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::text && op.text.x == x && op.text.y == y) found = op.text;
    }
    return found;
}

bool drawn_anywhere(HWND window, const std::string& text) {
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::text && op.text.text == text) return true;
    }
    return false;
}

void repaint(HWND window) {
    invalidate_window(window, true);
    update_window(window);
}

using PaintTest = MainWindowTest;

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

TEST_F(PaintTest, StatusRedrawBlanksTheLinesOnGrey) {
    db_path = "albums.rel";
    record_count = 42;
    show_catalogue_status(window);

    const auto blanks = text_at(window, 390, 270);
    ASSERT_TRUE(blanks);
    EXPECT_EQ(blanks->text, std::string(27, ' '));
    EXPECT_TRUE(blanks->opaque);
    EXPECT_EQ(blanks->background, RGB(200, 200, 200));

    const auto name = text_at(window, 402, 270);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "albums.rel");
    EXPECT_TRUE(name->opaque);
    EXPECT_EQ(name->colour, BLUE);
    EXPECT_EQ(name->background, RGB(200, 200, 200));

    // The count's blanks come first, then the count over them.
    const std::vector<DrawOp>& surface = window_surface(window);
    ASSERT_GE(surface.size(), 2u);
    EXPECT_EQ(surface[surface.size() - 2].text.text, std::string(6, ' '));
    EXPECT_EQ(surface.back().text.text, "42  ");
    EXPECT_EQ(surface.back().text.x, 465);
    EXPECT_EQ(surface.back().text.y, 295);
}

TEST_F(PaintTest, NoPartOfALongNameStaysAfterTheStatusChanges) {
    db_path = "/home/someone/records/albums.rel";  // starts left of the blanked line
    record_count = 3;
    show_catalogue_status(window);
    ASSERT_TRUE(drawn_anywhere(window, db_path));

    db_path = "None";
    record_count = 0;
    show_catalogue_status(window);
    EXPECT_FALSE(drawn_anywhere(window, "/home/someone/records/albums.rel"));
    const auto name = text_at(window, 414, 270);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text, "None");
    EXPECT_NE(logo_on(window), nullptr);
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
    ASSERT_GE(logo.size(), header.size + 16 * 4 + 272u * 369u);

    const std::uint8_t rgb[16][3] = {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {128, 128, 128},
        {192, 192, 192}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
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
