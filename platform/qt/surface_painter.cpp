/*
 * Turns the layer's drawing operations into QPainter calls in list order. paint_ops picks a
 * font-metrics type once and hands it to one template loop, which sends each text, image or fill
 * operation to its own painter step. paint_surface draws a live window's surface with whole-pixel
 * metrics, and a handle that is no longer live draws nothing.
 */
#include "platform/qt/surface_painter.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "platform/qt/text_codec.h"

namespace {

// The COLORREF's red, green and blue become a QColor with full opacity.
QColor colour_of(COLORREF colour) {
    return QColor(int(red_of(colour)), int(green_of(colour)), int(blue_of(colour)));
}

// Metrics is QFontMetrics (whole pixels) or QFontMetricsF (exact).
template <class Metrics>
void paint_text(QPainter& painter, const DrawText& text, const Metrics& metrics) {
    QString string = to_qstring(text.text);
    if (text.opaque) {
        // The background box starts at the text's top-left corner. It is as wide as the string's
        // advance and as tall as the font's full height, matching the baseline set below at y +
        // ascent.
        QRectF box(text.x, text.y, metrics.horizontalAdvance(string), metrics.height());
        painter.fillRect(box, colour_of(text.background));
    }
    painter.setPen(colour_of(text.colour));
    painter.drawText(QPointF(text.x, text.y + metrics.ascent()), string);
}

void paint_image(QPainter& painter, const DrawImage& image) {
    // Empty or negative sizes draw nothing, and so does a pixel buffer shorter than width × height
    // (a 3 × 2 image needs 6 values), so the copy never reads past the buffer.
    if (image.width <= 0 || image.height <= 0) return;
    if (image.pixels.size() < std::size_t(image.width) * std::size_t(image.height)) return;
    QImage picture(image.width, image.height, QImage::Format_RGB32);
    for (int row = 0; row < image.height; ++row) {
        auto* line = reinterpret_cast<std::uint32_t*>(picture.scanLine(row));
        const std::uint32_t* source = image.pixels.data() + std::size_t(row) * image.width;
        // Format_RGB32 holds each pixel as 0xffRRGGBB, so the top byte is set to 0xFF whatever the
        // source word holds there.
        for (int column = 0; column < image.width; ++column)
            line[column] = 0xFF000000u | source[column];
    }
    painter.drawImage(image.x, image.y, picture);
}

template <class Metrics>
void paint_measured(QPainter& painter, const std::vector<DrawOp>& ops, const Metrics& metrics) {
    for (const DrawOp& op : ops) {
        switch (op.kind) {
            case DrawOp::Kind::text:
                paint_text(painter, op.text, metrics);
                break;
            case DrawOp::Kind::image:
                paint_image(painter, op.image);
                break;
            case DrawOp::Kind::fill:
                painter.fillRect(QRect(op.fill.x, op.fill.y, op.fill.width, op.fill.height),
                                 colour_of(op.fill.colour));
                break;
        }
    }
}

}  // namespace

void paint_ops(QPainter& painter, const std::vector<DrawOp>& ops, TextMeasure measure) {
    // Exact metrics come from the painter's device in fractional units, which suits a printer's
    // resolution; otherwise the painter's own integer metrics are used.
    if (measure == TextMeasure::exact)
        paint_measured(painter, ops, QFontMetricsF(painter.font(), painter.device()));
    else
        paint_measured(painter, ops, painter.fontMetrics());
}

void paint_surface(QPainter& painter, HWND window) {
    if (!is_window(window)) return;
    paint_ops(painter, window_surface(window), TextMeasure::whole_pixels);
}
