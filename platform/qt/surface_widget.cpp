/*
 * Paints a window's client area and answers tooltip requests for it. Each paint fills the whole
 * rectangle with the window's background colour, or with white once the handle is no longer live,
 * and then draws the surface over it.
 */
#include "platform/qt/surface_widget.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/draw.h"
#include "platform/qt/surface_painter.h"
#include "platform/qt/text_codec.h"
#include "platform/window_record.h"

SurfaceWidget::SurfaceWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
    // This attribute is fitting because paintEvent fills every pixel before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    COLORREF background = is_window(window_) ? window_->background_rgb : RGB(255, 255, 255);
    painter.fillRect(rect(), QColor(int(red_of(background)), int(green_of(background)),
                                    int(blue_of(background))));
    paint_surface(painter, window_);
}

bool SurfaceWidget::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string text =
        is_window(window_) ? tooltip_at(window_, help->pos().x(), help->pos().y()) : std::string();
    // An empty text hides any tip already shown and ignores the event, yet the event still counts
    // as handled.
    if (text.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), to_qstring(text), this);
    }
    return true;
}
