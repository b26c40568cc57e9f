// Draws Albumry's built-in pictures and writes them as a C++ source for the
// resources library: the 544 x 369 logo the main window shows (a record
// sliding from its sleeve, the name, and a light-grey panel on the right where
// the window writes the open catalogue's name and its album count) and the
// 32 x 32 application icon. Both use the same 16-colour table.
//
// Usage: albumry-make-logo OUTPUT.cpp [PREVIEW_DIRECTORY]
// With a preview directory, logo.bmp and icon.ico are written there too.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/make_logo_canvas.h"
#include "tools/make_logo_font.h"

namespace {

constexpr int LOGO_WIDTH = 544;
constexpr int LOGO_HEIGHT = 369;
constexpr int PANEL_LEFT = 364;                  // the status texts land at x 390 and beyond
constexpr int BOLD_ADVANCE = GLYPH_ADVANCE + 1;  // bold letters are a pixel wider

// ---- The logo -------------------------------------------------------------------

// A record sleeve, turned a little: teal with a striped setting sun.
void draw_sleeve(Canvas& canvas, double cx, double cy, double half, double degrees) {
    const double angle = degrees * std::numbers::pi / 180.0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    auto sleeve_colour = [&](double u, double v) -> int {
        if (std::abs(u) > half || std::abs(v) > half) return -1;
        if (std::abs(u) > half - 2 || std::abs(v) > half - 2) return BLACK;
        if (std::abs(std::abs(u) - (half - 10)) < 1 && std::abs(v) < half - 10) return WHITE;
        if (std::abs(std::abs(v) - (half - 10)) < 1 && std::abs(u) < half - 10) return WHITE;
        // The sun: yellow above its middle, red below, cut by widening teal lines.
        const double su = u + 18, sv = v + 6, sun_radius = 52;
        if (std::hypot(su, sv) < sun_radius) {
            if (sv < 0) return YELLOW;
            const double band = sv / 7.0;
            const double cut = 0.18 + 0.08 * std::floor(band);
            if (band - std::floor(band) < cut) return DARK_CYAN;
            return sv < 21 ? YELLOW : RED;
        }
        if (v > half - 34 && v < half - 28) return RED;
        if (v > half - 26 && v < half - 22) return YELLOW;
        return DARK_CYAN;
    };
    const int reach = static_cast<int>(half * 1.5) + 2;
    // Shadow first, then the sleeve itself.
    for (int pass = 0; pass < 2; ++pass) {
        const double offset = pass == 0 ? 6 : 0;
        canvas.shade(static_cast<int>(cx) - reach, static_cast<int>(cy) - reach,
                     static_cast<int>(cx) + reach + 8, static_cast<int>(cy) + reach + 8,
                     [&](int x, int y) {
                         const double dx = x + 0.5 - cx - offset, dy = y + 0.5 - cy - offset;
                         const double u = dx * cs + dy * sn, v = -dx * sn + dy * cs;
                         const int colour = sleeve_colour(u, v);
                         if (colour < 0) return -1;
                         return pass == 0 ? static_cast<int>(BLACK) : colour;
                     });
    }
}

// Angle distance in degrees between two directions.
double angle_gap(double a, double b) {
    double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

// A black disc whose grooves catch the light in two opposite wedges.
void draw_record(Canvas& canvas, double cx, double cy, double radius) {
    canvas.shade(static_cast<int>(cx - radius) - 1, static_cast<int>(cy - radius) - 1,
                 static_cast<int>(cx + radius) + 2, static_cast<int>(cy + radius) + 2,
                 [&](int x, int y) -> int {
                     const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                     const double r = std::hypot(dx, dy);
                     if (r >= radius) return -1;
                     if (r >= radius - 1.5) return GREY;  // the rim
                     if (r < 46) return BLACK;            // under the label
                     const int groove = static_cast<int>(r);
                     // Gaps between tracks stay black.
                     if (std::abs(r - 68) < 1.5 || std::abs(r - 88) < 1.5) return BLACK;
                     const double theta = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
                     const double light = std::min(angle_gap(theta, -50), angle_gap(theta, 130));
                     if (light < 5 && groove % 3 != 0) return LIGHT_GREY;
                     if (light < 13 && groove % 3 == 0) return GREY;
                     if (light < 20 && groove % 6 == 0) return GREY;
                     if (groove % 7 == 0) return GREY;
                     return BLACK;
                 });
    canvas.fill_circle(cx, cy, 40, RED);
    canvas.fill_ring(cx, cy, 37, 40, DARK_RED);
    const Mask name = render_text("Albumry");
    canvas.stamp(name, static_cast<int>(cx) - name.width / 2, static_cast<int>(cy) - 22, YELLOW);
    const Mask side = render_text("SIDE A");
    canvas.stamp(side, static_cast<int>(cx) - side.width / 2, static_cast<int>(cy) + 10, WHITE);
    canvas.fill_circle(cx, cy, 4, DARK_BLUE);  // the spindle hole shows the background
}

void draw_stage(Canvas& canvas) {
    canvas.fill_rect(0, 0, PANEL_LEFT, LOGO_HEIGHT, DARK_BLUE);
    draw_sleeve(canvas, 112, 122, 92, -7);
    draw_record(canvas, 236, 148, 112);

    const Mask wordmark = scale3x(scale2x(render_text("Albumry")));
    canvas.stamp(wordmark, 31, 273, BLACK);
    canvas.stamp(wordmark, 28, 270, WHITE);
    const Mask tagline = scale2x(render_text("Record Collection Database"));
    canvas.stamp(tagline, 30, 338, CYAN);
}

// A shelf of album spines standing on a plank.
void draw_shelf(Canvas& canvas, int left, int bottom) {
    struct Spine {
        int width, height;
        Colour body, band;
    };
    constexpr Spine SPINES[] = {
        {12, 150, DARK_RED, YELLOW},     {10, 132, DARK_CYAN, WHITE},
        {14, 158, BLACK, RED},           {9, 124, DARK_GREEN, LIGHT_GREY},
        {12, 146, DARK_BLUE, CYAN},      {11, 138, RED, WHITE},
        {13, 152, DARK_MAGENTA, YELLOW}, {10, 128, GREY, BLACK},
        {12, 144, DARK_YELLOW, WHITE},   {11, 134, BLUE, YELLOW},
        {13, 156, BLACK, CYAN},          {10, 126, DARK_RED, LIGHT_GREY},
        {12, 140, DARK_CYAN, YELLOW},
    };
    int x = left;
    for (const Spine& spine : SPINES) {
        const int top = bottom - spine.height;
        canvas.fill_rect(x, top, x + spine.width, bottom, spine.body);
        canvas.fill_rect(x, top, x + 1, bottom, BLACK);  // edge between spines
        canvas.fill_rect(x + 1, top + 10, x + spine.width, top + 12, spine.band);
        canvas.fill_rect(x + 1, top + 15, x + spine.width, top + 16, spine.band);
        canvas.fill_rect(x + 3, bottom - 22, x + spine.width - 2, bottom - 12, spine.band);
        x += spine.width;
    }
    canvas.fill_rect(x, bottom - 158, x + 1, bottom, BLACK);
    canvas.fill_rect(left - 8, bottom, x + 9, bottom + 6, DARK_YELLOW);
    canvas.fill_rect(left - 8, bottom + 6, x + 9, bottom + 7, BLACK);
}

void draw_panel(Canvas& canvas) {
    canvas.fill_rect(PANEL_LEFT, 0, LOGO_WIDTH, LOGO_HEIGHT, LIGHT_GREY);
    canvas.fill_rect(PANEL_LEFT, 0, PANEL_LEFT + 1, LOGO_HEIGHT, BLACK);
    canvas.fill_rect(PANEL_LEFT + 1, 0, PANEL_LEFT + 2, LOGO_HEIGHT, WHITE);

    const Mask heading = scale2x(render_text("Collection"));
    canvas.stamp(heading, 455 - heading.width / 2, 16, GREY);
    draw_shelf(canvas, 384, 212);

    // The open catalogue's label under a rule; the window writes the name at
    // y 270 (its capitals reach from about 272 to 281).
    canvas.fill_rect(376, 240, 532, 241, GREY);
    canvas.fill_rect(376, 241, 532, 242, WHITE);
    canvas.stamp(embolden(render_text("CATALOGUE", BOLD_ADVANCE)), 376, 250, BLACK);
    // The album count is written at (465, 295), its baseline near 306: the
    // label shares that baseline, with a dotted leader up to the count.
    const Mask albums = embolden(render_text("ALBUMS", BOLD_ADVANCE));
    canvas.stamp(albums, 376, 300, BLACK);
    for (int x = 376 + albums.width + 4; x < 460; x += 3) canvas.set(x, 306, GREY);

    canvas.fill_rect(376, 340, 532, 343, RED);
    canvas.fill_rect(376, 346, 532, 349, YELLOW);
    canvas.fill_rect(376, 352, 532, 355, DARK_CYAN);
}

// ---- The icon -------------------------------------------------------------------

constexpr int ICON_SIZE = 32;

// The icon is a small record; pixels outside it are transparent.
Canvas draw_icon(std::vector<bool>& transparent) {
    Canvas icon(ICON_SIZE, ICON_SIZE, BLACK);
    transparent.assign(ICON_SIZE * ICON_SIZE, true);
    const double c = ICON_SIZE / 2.0;
    icon.shade(0, 0, ICON_SIZE, ICON_SIZE, [&](int x, int y) -> int {
        const double dx = x + 0.5 - c, dy = y + 0.5 - c;
        const double r = std::hypot(dx, dy);
        if (r >= 15.5) return -1;
        transparent[static_cast<std::size_t>(y * ICON_SIZE + x)] = false;
        if (r >= 14.5) return GREY;
        if (r < 2) return WHITE;
        if (r < 6) return RED;
        if (r < 7) return YELLOW;
        const double theta = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
        const double light = std::min(angle_gap(theta, -50), angle_gap(theta, 130));
        if (light < 14 && static_cast<int>(r) % 2 == 0) return LIGHT_GREY;
        if (static_cast<int>(r) % 3 == 0) return GREY;
        return BLACK;
    });
    return icon;
}

// ---- Writing ---------------------------------------------------------------------

void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Information header, colour table and 4-bit rows, bottom row first, each
// row padded to 4 bytes. `header_height` is the height the header states.
void append_dib(std::vector<std::uint8_t>& out, const Canvas& canvas, int header_height) {
    const int row_bytes = ((canvas.width + 7) / 8) * 4;
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(canvas.width));
    put32(out, static_cast<std::uint32_t>(header_height));
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, static_cast<std::uint32_t>(row_bytes * canvas.height));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);  // colours used: all that 4 bits give
    put32(out, 0);
    for (const auto& rgb : COLOUR_TABLE) {
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (int y = canvas.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
        for (int x = 0; x < canvas.width; ++x)
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(x % 2 == 0 ? canvas.at(x, y) << 4 : canvas.at(x, y));
        out.insert(out.end(), row.begin(), row.end());
    }
}

std::vector<std::uint8_t> logo_dib() {
    Canvas logo(LOGO_WIDTH, LOGO_HEIGHT, LIGHT_GREY);
    draw_stage(logo);
    draw_panel(logo);
    std::vector<std::uint8_t> out;
    append_dib(out, logo, LOGO_HEIGHT);
    return out;
}

// An icon file: directory, one 16-colour image and its transparency mask.
std::vector<std::uint8_t> icon_file() {
    std::vector<bool> transparent;
    const Canvas icon = draw_icon(transparent);
    std::vector<std::uint8_t> image;
    append_dib(image, icon, ICON_SIZE * 2);  // icon images state colour + mask height
    const int mask_row_bytes = ((ICON_SIZE + 31) / 32) * 4;
    for (int y = ICON_SIZE - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(mask_row_bytes), 0);
        for (int x = 0; x < ICON_SIZE; ++x)
            if (transparent[static_cast<std::size_t>(y * ICON_SIZE + x)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon
    put16(out, 1);  // one image
    out.push_back(ICON_SIZE);
    out.push_back(ICON_SIZE);
    out.push_back(16);  // colours
    out.push_back(0);
    put16(out, 1);
    put16(out, 4);
    put32(out, static_cast<std::uint32_t>(image.size()));
    put32(out, 22);  // the image follows this 22-byte directory
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

void write_array(std::ofstream& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    out << "constexpr std::uint8_t " << name << "[" << bytes.size() << "] = {";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) out << "\n   ";
        out << " " << static_cast<unsigned>(bytes[i]) << ",";
    }
    out << "\n};\n\n";
}

bool write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp [PREVIEW_DIRECTORY]\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> logo = logo_dib();
    const std::vector<std::uint8_t> icon = icon_file();

    std::ofstream out(argv[1]);
    out << "// Written by albumry-make-logo (tools/make_logo.cpp) at build time.\n"
           "#include \"resources/resource_parts.h\"\n\nnamespace {\n\n";
    write_array(out, "LOGO", logo);
    write_array(out, "ICON", icon);
    out << "}  // namespace\n\n"
           "std::span<const std::uint8_t> logo_bitmap_bytes() { return LOGO; }\n"
           "std::span<const std::uint8_t> app_icon_bytes() { return ICON; }\n";
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }

    if (argc == 3) {
        // A bitmap file is the information header and the rest behind a 14-byte file header.
        std::vector<std::uint8_t> bmp = {'B', 'M'};
        put32(bmp, static_cast<std::uint32_t>(14 + logo.size()));
        put32(bmp, 0);
        put32(bmp, 14 + 40 + 16 * 4);
        bmp.insert(bmp.end(), logo.begin(), logo.end());
        const std::string directory = argv[2];
        if (!write_file(directory + "/logo.bmp", bmp) ||
            !write_file(directory + "/icon.ico", icon)) {
            std::fprintf(stderr, "cannot write the previews in %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
