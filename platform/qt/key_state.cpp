/*
 * Keeps the set of keys held down by watching every key event in the application. virtual_key_of
 * turns a Qt key into the layer's virtual-key number, the filter adds it on a press and removes it
 * on a release, and is_down looks it up.
 */
#include "platform/qt/key_state.h"

#include <QApplication>
#include <QKeyEvent>

#include "platform/messages.h"

// Letters, digits and function keys map by offset: Qt::Key_C gives 'A' + 2, which is 'C', and
// Key_F3 gives VK_F1 + 2. Return and keypad Enter give the same key. A result of 0 is never
// stored.
int virtual_key_of(int qt_key) {
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return VK_F1 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
            return 0x09;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
            return 0x12;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        default:
            return 0;
    }
}

KeyState::KeyState() {
    QApplication::instance()->installEventFilter(this);
}

bool KeyState::is_down(int virtual_key) const {
    return down_.count(virtual_key) != 0;
}

bool KeyState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        int virtual_key = virtual_key_of(key->key());
        // Auto-repeat presses and releases are skipped, so a key that is still held stays in the
        // set between repeats.
        if (virtual_key != 0 && !key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                down_.insert(virtual_key);
            else
                down_.erase(virtual_key);
        }
    } else if (event->type() == QEvent::ApplicationDeactivate) {
        down_.clear();  // releases made elsewhere never reach us
    }
    // The filter only watches. Every event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}
