#include "platform/qt/print_page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "platform/printer.h"
#include "platform/qt/text_codec.h"

namespace {

// The largest size; a face whose cell is taller at this size is made smaller.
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
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    font = QFont(font, device);
    font.setPointSizeF(PRINTER_FONT_POINTS);
    double height = QFontMetricsF(font, device).height();
    if (height > PRINTER_CHAR_HEIGHT) {
        font.setPointSizeF(PRINTER_FONT_POINTS * PRINTER_CHAR_HEIGHT / height);
    }
    // Whatever fixed-pitch face the system has, every character takes exactly
    // PRINTER_CHAR_WIDTH units. Letter spacing is not counted in device units
    // on every device, so its unit is measured first.
    constexpr int SAMPLE = 10;
    const QString sample(SAMPLE, QLatin1Char('M'));
    double advance = QFontMetricsF(font, device).horizontalAdvance(sample) / SAMPLE;
    QFont spaced = font;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    double unit = QFontMetricsF(spaced, device).horizontalAdvance(sample) / SAMPLE - advance;
    if (unit > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, (PRINTER_CHAR_WIDTH - advance) / unit);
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
