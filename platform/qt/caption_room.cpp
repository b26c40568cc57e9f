#include "platform/qt/caption_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>

int width_for_caption(const QString& caption) {
    if (caption.isEmpty()) return 0;
    QFont title_font = QApplication::font();
    title_font.setBold(true);
    const QFontMetrics metrics(title_font);
    // Title bars hold an icon and up to three buttons (minimise, maximise,
    // close), each about a line of the title's font high and as wide, with
    // padding between them and at both ends.
    const int buttons = 4 * (metrics.height() + 6);
    const int padding = 3 * metrics.averageCharWidth();
    return metrics.horizontalAdvance(caption) + buttons + padding;
}
