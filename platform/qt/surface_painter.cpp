#include "platform/qt/surface_painter.h"

#include <QImage>
#include <QPainter>

#include "platform/draw.h"
#include "platform/qt/text_codec.h"

namespace {

QColor colour_of(COLORREF colour) {
    return QColor(int(red_of(colour)), int(green_of(colour)), int(blue_of(colour)));
}

void paint_text(QPainter& painter, const DrawText& text) {
    QString string = to_qstring(text.text);
    QFontMetrics metrics = painter.fontMetrics();
    if (text.opaque) {
        QRect box(text.x, text.y, metrics.horizontalAdvance(string), metrics.height());
        painter.fillRect(box, colour_of(text.background));
    }
    painter.setPen(colour_of(text.colour));
    painter.drawText(text.x, text.y + metrics.ascent(), string);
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

void paint_surface(QPainter& painter, HWND window) {
    if (!is_window(window)) return;
    for (const DrawOp& op : window_surface(window)) {
        if (op.kind == DrawOp::Kind::text)
            paint_text(painter, op.text);
        else
            paint_image(painter, op.image);
    }
}
