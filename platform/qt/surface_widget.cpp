#include "platform/qt/surface_widget.h"

#include <QPainter>

#include "platform/draw.h"
#include "platform/qt/surface_painter.h"
#include "platform/window_record.h"

SurfaceWidget::SurfaceWidget(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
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
