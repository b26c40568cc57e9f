// Draws Albumry's desktop icons for the hicolor icon theme: the record of the
// built-in 32 x 32 icon (tools/make_logo.cpp), in the logo's colours, as
// smooth PNG pictures at the usual sizes and as one SVG picture. Both come
// from the one list of shapes below, so that they cannot drift apart.
//
// Usage: albumry-make-icons OUTPUT_DIRECTORY NAME
// writes OUTPUT_DIRECTORY/hicolor/SIZExSIZE/apps/NAME.png for each size and
// OUTPUT_DIRECTORY/hicolor/scalable/apps/NAME.svg.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "tools/make_logo_colours.h"

namespace {

// ---- The artwork ----------------------------------------------------------------

// A ring between two radii, or the part of it within `half_angle` degrees of
// `angle` (0 to the right, growing clockwise as y grows downwards); a whole
// disc has inner radius 0. Radii are fractions of the record's radius.
struct Shape {
    double inner, outer;
    Colour colour;
    double opacity = 1.0;
    double angle = 0, half_angle = 180;  // 180: the whole ring
};

// The record of the built-in icon: a grey rim, black grooves with two grey
// track gaps, the light caught in two opposite wedges, a red label edged in
// yellow and a white spindle hole. Drawn in this order.
constexpr Shape RECORD[] = {
    {0, 1, GREY},
    {0, 0.935, BLACK},
    {0.47, 0.91, LIGHT_GREY, 0.6, -50, 13},
    {0.47, 0.91, LIGHT_GREY, 0.6, 130, 13},
    // Grooves, faint, and the two gaps between tracks.
    {0.505, 0.512, GREY, 0.6},
    {0.535, 0.542, GREY, 0.6},
    {0.625, 0.632, GREY, 0.6},
    {0.655, 0.662, GREY, 0.6},
    {0.685, 0.692, GREY, 0.6},
    {0.805, 0.812, GREY, 0.6},
    {0.835, 0.842, GREY, 0.6},
    {0.865, 0.872, GREY, 0.6},
    {0.575, 0.595, GREY},
    {0.735, 0.755, GREY},
    {0, 0.452, YELLOW},
    {0, 0.387, RED},
    {0, 0.129, WHITE},
};

// The record fills the square but for a small margin.
constexpr double RECORD_RADIUS = 0.97;  // of half the picture's side

double angle_gap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

bool covers(const Shape& shape, double x, double y) {
    const double r = std::hypot(x, y);
    if (r < shape.inner || r >= shape.outer) return false;
    if (shape.half_angle >= 180) return true;
    const double theta = std::atan2(y, x) * 180.0 / std::numbers::pi;
    return angle_gap(theta, shape.angle) < shape.half_angle;
}

// ---- PNG --------------------------------------------------------------------

constexpr int SAMPLES = 8;  // per pixel and axis: edges are smoothed by averaging

// Red, green, blue and alpha of each pixel, top row first: every pixel is the
// average of SAMPLES x SAMPLES points, each the shapes laid over one another.
std::vector<std::uint8_t> render(int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    const double half = size / 2.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double sum[4] = {};  // premultiplied red, green, blue, and alpha
            for (int sy = 0; sy < SAMPLES; ++sy) {
                for (int sx = 0; sx < SAMPLES; ++sx) {
                    const double x = (px + (sx + 0.5) / SAMPLES - half) / (half * RECORD_RADIUS);
                    const double y = (py + (sy + 0.5) / SAMPLES - half) / (half * RECORD_RADIUS);
                    double point[4] = {};
                    for (const Shape& shape : RECORD) {
                        if (!covers(shape, x, y)) continue;
                        const double a = shape.opacity;
                        for (int c = 0; c < 3; ++c)
                            point[c] = point[c] * (1 - a) + COLOUR_TABLE[shape.colour][c] * a;
                        point[3] = point[3] * (1 - a) + a;
                    }
                    for (int c = 0; c < 4; ++c) sum[c] += point[c];
                }
            }
            std::uint8_t* out = &rgba[static_cast<std::size_t>((py * size + px) * 4)];
            const double alpha = sum[3] / (SAMPLES * SAMPLES);
            for (int c = 0; c < 3; ++c)
                out[c] = alpha > 0 ? static_cast<std::uint8_t>(
                                         std::lround(sum[c] / (SAMPLES * SAMPLES) / alpha))
                                   : 0;
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
        }
    }
    return rgba;
}

void put32_big_endian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// A chunk: length, type, data, and the CRC of type and data.
void append_chunk(std::string& png, const char* type, const std::string& data) {
    put32_big_endian(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = type + data;
    png += body;
    put32_big_endian(
        png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
}

// An 8-bit RGBA PNG file of a square picture; empty when compression fails.
std::string png_file(int size, const std::vector<std::uint8_t>& rgba) {
    std::string rows;  // each row behind its filter byte, 0: none
    const std::size_t row_bytes = static_cast<std::size_t>(size) * 4;
    for (int y = 0; y < size; ++y) {
        rows += '\0';
        rows.append(reinterpret_cast<const char*>(&rgba[y * row_bytes]), row_bytes);
    }
    uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packed_size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                  reinterpret_cast<const Bytef*>(rows.data()), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packed_size);

    std::string header;
    put32_big_endian(header, static_cast<std::uint32_t>(size));
    put32_big_endian(header, static_cast<std::uint32_t>(size));
    header += std::string{8, 6, 0, 0, 0};  // bit depth 8, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1A\n";
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", packed);
    append_chunk(png, "IEND", "");
    return png;
}

// ---- SVG --------------------------------------------------------------------

constexpr int SVG_SIDE = 256;

std::string hex_colour(Colour colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", COLOUR_TABLE[colour][0],
                  COLOUR_TABLE[colour][1], COLOUR_TABLE[colour][2]);
    return text;
}

// A point at `radius` (a fraction of the record's) and `degrees`.
std::string svg_point(double radius, double degrees) {
    const double scale = SVG_SIDE / 2.0 * RECORD_RADIUS;
    const double angle = degrees * std::numbers::pi / 180.0;
    std::ostringstream text;
    text << SVG_SIDE / 2.0 + radius * scale * std::cos(angle) << ' '
         << SVG_SIDE / 2.0 + radius * scale * std::sin(angle);
    return text.str();
}

// A disc is a circle, a ring a circle's stroke, a wedge a path of two arcs.
std::string svg_element(const Shape& shape) {
    const double scale = SVG_SIDE / 2.0 * RECORD_RADIUS;
    std::ostringstream text;
    const std::string paint = hex_colour(shape.colour);
    std::ostringstream opacity;
    if (shape.opacity < 1) opacity << " opacity=\"" << shape.opacity << "\"";
    if (shape.half_angle < 180) {
        const double from = shape.angle - shape.half_angle, to = shape.angle + shape.half_angle;
        const double outer = shape.outer * scale, inner = shape.inner * scale;
        text << "  <path fill=\"" << paint << "\"" << opacity.str() << " d=\"M "
             << svg_point(shape.outer, from) << " A " << outer << ' ' << outer << " 0 0 1 "
             << svg_point(shape.outer, to) << " L " << svg_point(shape.inner, to) << " A " << inner
             << ' ' << inner << " 0 0 0 " << svg_point(shape.inner, from) << " Z\"/>\n";
    } else if (shape.inner == 0) {
        text << "  <circle cx=\"" << SVG_SIDE / 2 << "\" cy=\"" << SVG_SIDE / 2 << "\" r=\""
             << shape.outer * scale << "\" fill=\"" << paint << "\"" << opacity.str() << "/>\n";
    } else {
        text << "  <circle cx=\"" << SVG_SIDE / 2 << "\" cy=\"" << SVG_SIDE / 2 << "\" r=\""
             << (shape.inner + shape.outer) / 2 * scale << "\" fill=\"none\" stroke=\"" << paint
             << "\" stroke-width=\"" << (shape.outer - shape.inner) * scale << "\"" << opacity.str()
             << "/>\n";
    }
    return text.str();
}

std::string svg_file() {
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
        std::to_string(SVG_SIDE) + "\" height=\"" + std::to_string(SVG_SIDE) + "\" viewBox=\"0 0 " +
        std::to_string(SVG_SIDE) + " " + std::to_string(SVG_SIDE) + "\">\n";
    for (const Shape& shape : RECORD) svg += svg_element(shape);
    return svg + "</svg>\n";
}

// ---- Writing ----------------------------------------------------------------

// The sizes of the hicolor theme's usual folders.
constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !bytes.empty() && static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY NAME\n", argv[0]);
        return 2;
    }
    const std::filesystem::path theme = std::filesystem::path(argv[1]) / "hicolor";
    const std::string name = argv[2];
    for (int size : SIZES) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path path = theme / folder / "apps" / (name + ".png");
        if (!write_file(path, png_file(size, render(size)))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    const std::filesystem::path svg = theme / "scalable" / "apps" / (name + ".svg");
    if (!write_file(svg, svg_file())) {
        std::fprintf(stderr, "cannot write %s\n", svg.c_str());
        return 1;
    }
    return 0;
}
