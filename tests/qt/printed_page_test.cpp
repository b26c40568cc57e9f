// A printed page is painted in the printer's font on a device of 300 units an
// inch: every character in its 15-an-inch cell, and the opaque box and the
// strokes, descenders included, inside the cell's height.
#include <QImage>
#include <QPainter>

#include "platform/printer.h"
#include "platform/qt/print_page_painter.h"
#include "platform/qt/surface_painter.h"
#include "qt_fixture.h"

namespace {

class QtPrintedPage : public QtTest {};

TEST_F(QtPrintedPage, TextKeepsToItsCellsWithItsDescenders) {
    QImage page(400, 120, QImage::Format_RGB32);
    const int dots_per_metre = qRound(PRINTER_UNITS_PER_INCH / 0.0254);
    page.setDotsPerMeterX(dots_per_metre);
    page.setDotsPerMeterY(dots_per_metre);
    page.fill(Qt::white);
    constexpr int TOP = 20;
    DrawOp line;
    line.text = DrawText{0, TOP, "Gypsy Jumps", RGB(0, 0, 255), RGB(200, 200, 200), true};
    {
        QPainter painter(&page);
        painter.setFont(printer_font(&page));
        paint_ops(painter, {line}, TextMeasure::exact);
    }

    const int end = 11 * PRINTER_CHAR_WIDTH;
    EXPECT_NE(page.pixelColor(end - 1, TOP + 1), QColor(Qt::white))
        << "the box ends after 11 cells";
    EXPECT_EQ(page.pixelColor(end + 1, TOP + 1), QColor(Qt::white));

    int first_row = page.height(), last_row = -1, last_blue_row = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            if (pixel == QColor(Qt::white)) continue;
            first_row = std::min(first_row, y);
            last_row = std::max(last_row, y);
            if (pixel.blue() - pixel.red() > 100) last_blue_row = y;
        }
    }
    EXPECT_EQ(first_row, TOP);
    EXPECT_LT(last_row, TOP + PRINTER_CHAR_HEIGHT) << "within one line's cell";
    const int baseline = TOP + int(QFontMetricsF(printer_font(&page), &page).ascent());
    EXPECT_GT(last_blue_row, baseline + 2) << "descenders are drawn, inside the box";
    EXPECT_LE(last_blue_row, last_row);
}

}  // namespace
