#include "platform/qt/static_view.h"

#include "platform/qt/application.h"
#include "platform/qt/label_room.h"
#include "platform/qt/text_codec.h"

StaticView::StaticView(HWND control, QWidget* parent) : QLabel(parent), LayerView(control) {
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = Qt::AlignLeft;
    switch (control->style & SS_TYPEMASK) {
        case SS_CENTER:
            horizontal = Qt::AlignHCenter;
            break;
        case SS_RIGHT:
            horizontal = Qt::AlignRight;
            break;
        default:
            break;
    }
    setAlignment(horizontal | Qt::AlignTop);
    // Text wraps at word breaks where the control is tall enough for a second line.
    setWordWrap(control->frame.bottom - control->frame.top >= 2 * fontMetrics().height());
}

bool StaticView::is_icon() const {
    return (window_->style & SS_TYPEMASK) == SS_ICON;
}

void StaticView::refresh(WindowChange change) {
    if (change == WindowChange::text) {
        if (is_icon()) {
            QIcon icon = icon_resource(window_->text);
            // An icon static takes the icon's own size, as icons always did.
            if (!icon.isNull()) setPixmap(icon.pixmap(32, 32));
            resize(32, 32);
        } else {
            setText(to_qstring(window_->text));
            // A counter that grows by a digit takes the room beside it.
            widen_crowded_label(this);
        }
    }
    refresh_control_basics(this, window_, change);
}

void StaticView::offer_buddy(QWidget* control) {
    if (buddy() == nullptr && !is_icon() && text().contains('&') &&
        control->focusPolicy() != Qt::NoFocus)
        setBuddy(control);
}
