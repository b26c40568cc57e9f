/*
 * Intercepts Return, Enter and Escape anywhere in the application before the focused widget sees
 * them. A press inside a dialog's own window is turned into a queued user_pressed_key on the view
 * that contains the widget, and is swallowed.
 */
#include "platform/qt/dialog_keys.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/backend_input.h"
#include "platform/qt/dialog_view.h"
#include "platform/qt/edit_views.h"
#include "platform/qt/input_queue.h"

DialogKeys::DialogKeys() {
    // This needs an existing application instance; the filter then sees every key press before its
    // target widget does.
    QApplication::instance()->installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    int virtual_key = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) virtual_key = VK_RETURN;
    if (key->key() == Qt::Key_Escape) virtual_key = VK_ESCAPE;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (virtual_key == 0 || receiver == nullptr) return false;
    // Only keys typed into a dialog's own window (not a list dropped down from it).
    if (dynamic_cast<DialogView*>(receiver->window()) == nullptr) return false;
    LayerView* view = view_containing(receiver);
    // Keys on dialog widgets that belong to no layer view are left to Qt.
    if (view == nullptr) return false;
    // Escape is still taken from a multi-line edit.
    if (virtual_key == VK_RETURN && dynamic_cast<TextAreaView*>(view) != nullptr) return false;
    input_queue().add(view->widget(),
                      [virtual_key](HWND window) { user_pressed_key(window, virtual_key); });
    return true;
}
