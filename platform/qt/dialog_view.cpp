/*
 * Shows a layer dialog as a top-level Qt window sized to the client rectangle in its record.
 * Refresh reacts to each kind of change. Showing it widens it for its caption, places it relative
 * to its owner, raises it and activates it. Closing it and painting it are both handed to the
 * layer, with the painted surface shifted right by the width added for the caption.
 */
#include "platform/qt/dialog_view.h"

#include <QCloseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/backend_input.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/label_room.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/surface_painter.h"
#include "platform/qt/window_stacking.h"

DialogView::DialogView(HWND dialog) : LayerView(dialog) {
    // Only a full WS_CAPTION (title and border) gets a title bar, and a close button appears only
    // with WS_SYSMENU.
    Qt::WindowFlags flags = Qt::Dialog;
    if (has_caption()) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (dialog->style & WS_SYSMENU) flags |= Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;  // a dialog frame without caption: painted below
    }
    setWindowFlags(flags);
    const Rect& c = dialog->client;
    setFixedSize(c.right - c.left, c.bottom - c.top);
    // The title and enabled state are set now, so they are in place before the first visibility
    // refresh shows the window.
    refresh(WindowChange::text);
    refresh(WindowChange::enabled);
}

bool DialogView::has_caption() const {
    return (window_->style & WS_CAPTION) == WS_CAPTION;
}

void DialogView::place() {
    // The layer places the dialog relative to its owner's client area; the
    // owner may have been moved since, so that offset is kept, not the spot.
    const Rect& c = window_->client;
    QPoint at(c.left, c.top);
    HWND owner = parent_window(window_);
    if (LayerView* owner_view = qt_backend().view_of(owner)) {
        QWidget* owner_widget = owner_view->client_widget();
        keep_above(this, owner_widget);
        at = owner_widget->mapToGlobal(QPoint(0, 0)) +
             QPoint(c.left - owner->client.left, c.top - owner->client.top);
    }
    // Subtracting content_left_ puts the template's contents, not the widened window's edge, at
    // the layer's spot.
    move(at - QPoint(content_left_, 0));
}

void DialogView::fit_caption() {
    if (!has_caption()) return;
    const int template_width = window_->client.right - window_->client.left;
    const int wanted = std::max(template_width, width_for_caption(windowTitle()));
    // A dialog is only ever widened here, never narrowed.
    if (wanted <= width()) return;
    // Template width 200 and wanted width 300 give shift (300 - 200) / 2 - 0 = 50. A later wanted
    // width of 320 shifts only (120 / 2) - 50 = 10 more.
    const int shift = (wanted - template_width) / 2 - content_left_;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->pos() + QPoint(shift, 0));
    content_left_ += shift;
    setFixedSize(wanted, height());
    // A visible dialog moves left by the same shift, so its contents stay where they were on
    // screen.
    if (isVisible()) move(pos() - QPoint(shift, 0));
}

void DialogView::refresh(WindowChange change) {
    switch (change) {
        case WindowChange::visibility:
            // The caption width and labels are settled before place, which depends on
            // content_left_.
            if (window_->visible && !isVisible()) {
                fit_caption();
                widen_crowded_labels(this);
                place();
                show();
                raise();
                activateWindow();
            } else if (!window_->visible) {
                hide();
            }
            break;
        case WindowChange::focus:
            // The dialog is activated only when the layer's focus is the dialog itself.
            if (focused_window() == window_ && isVisible()) activateWindow();
            break;
        case WindowChange::surface:
            update();
            break;
        default:
            refresh_window_basics(this, window_, change);
            if (change == WindowChange::text && isVisible()) fit_caption();
            break;
    }
}

void DialogView::closeEvent(QCloseEvent* event) {
    // Qt never closes the window itself: the layer decides, and the dialog hides only when a later
    // visibility refresh reports it not visible.
    event->ignore();
    input_queue().add(this, [](HWND dialog) { user_closed(dialog); });
}

void DialogView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.save();
    // The layer's surface is drawn in template coordinates, shifted by the added caption room.
    painter.translate(content_left_, 0);
    paint_surface(painter, window_);
    painter.restore();
    // A dialog without a caption gets a raised 2-pixel frame drawn over its surface.
    if (!has_caption()) {
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.lineWidth = 2;
        frame.state |= QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
    }
}
