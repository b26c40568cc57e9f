#include "platform/qt/print_page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "platform/printer.h"
#include "platform/qt/text_codec.h"

namespace {

// About 10 points: a line of it fits the 45 device units between lines.
constexpr double PRINTER_FONT_POINTS = 10.0;

QColor colour_of(COLORREF colour) {
    return QColor(int(red_of(colour)), int(green_of(colour)), int(blue_of(colour)));
}

void paint_text(QPainter& painter, const DrawText& text) {
    QString string = to_qstring(text.text);
    QFontMetricsF metrics(painter.font(), painter.device());
    if (text.opaque) {
        QRectF box(text.x, text.y, metrics.horizontalAdvance(string), metrics.height());
        painter.fillRect(box, colour_of(text.background));
    }
    painter.setPen(colour_of(text.colour));
    painter.drawText(QPointF(text.x, text.y + metrics.ascent()), string);
}

void paint_image(QPainter& painter, const DrawImage& image) {
    if (image.width <= 0 || image.height <= 0) return;
    if (image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) return;
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (int row = 0; row < image.height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(row));
        const std::uint32_t* source = image.pixels.data() + std::size_t(row) * image.width;
        for (int column = 0; column < image.width; ++column)
            line[column] = 0xFF000000u | source[column];
    }
    painter.drawImage(image.x, image.y, picture);
}

}  // namespace

QFont printer_font(QPaintDevice* device) {
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font = QFont(font, device);
    font.setPointSizeF(PRINTER_FONT_POINTS);
    // Whatever fixed-pitch face the system has, every character takes exactly
    // PRINTER_CHAR_WIDTH units, so columns of blanks line up at 12 an inch.
    double advance = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char('M'));
    font.setLetterSpacing(QFont::AbsoluteSpacing, PRINTER_CHAR_WIDTH - advance);
    return font;
}

void paint_printer_page(QPainter& painter, const std::vector<DrawOp>& page) {
    for (const DrawOp& op : page) {
        if (op.kind == DrawOp::Kind::text)
            paint_text(painter, op.text);
        else
            paint_image(painter, op.image);
    }
}
