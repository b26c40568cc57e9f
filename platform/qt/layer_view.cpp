/*
 * Helpers shared by all views. refresh_all replays each kind of change through the view's refresh,
 * view_containing finds the view that owns a widget, and the two basics functions copy the
 * record's common fields for one change and ignore the others.
 */
#include "platform/qt/layer_view.h"

#include <QWidget>

#include "platform/qt/text_codec.h"

void LayerView::refresh_all() {
    // Focus comes last, after visibility has been taken from the record.
    for (WindowChange change : {WindowChange::text, WindowChange::control, WindowChange::enabled,
                                WindowChange::visibility, WindowChange::focus})
        refresh(change);
}

LayerView* view_containing(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // dynamic_cast is needed here because LayerView is not a QObject, so qobject_cast cannot
        // find it.
        if (auto* view = dynamic_cast<LayerView*>(w)) return view;
    }
    return nullptr;
}

void refresh_control_basics(QWidget* widget, HWND control, WindowChange change) {
    switch (change) {
        case WindowChange::enabled:
            widget->setEnabled(control->enabled);
            break;
        case WindowChange::visibility:
            widget->setVisible(control->visible);
            break;
        case WindowChange::focus:
            // Focus is only taken, never given up. The hasFocus check avoids sending focus events
            // again.
            if (focused_window() == control && !widget->hasFocus())
                widget->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
    }
}

void refresh_window_basics(QWidget* widget, HWND window, WindowChange change) {
    switch (change) {
        case WindowChange::text:
            widget->setWindowTitle(to_qstring(window->text));
            break;
        case WindowChange::enabled:
            widget->setEnabled(window->enabled);
            break;
        default:
            break;
    }
}
