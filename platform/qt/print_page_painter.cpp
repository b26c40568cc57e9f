#include "platform/qt/print_page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include "platform/printer.h"

namespace {

// The largest size (a mono face of 8 points is about 15 characters an inch);
// a face whose cell is taller at this size is made smaller.
constexpr double PRINTER_FONT_POINTS = 8.0;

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
