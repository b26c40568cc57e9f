#include "platform/qt/window_stacking.h"

#include <QWidget>
#include <QWindow>

void keep_above(QWidget* window, QWidget* owner) {
    if (owner == nullptr) return;
    window->winId();  // makes the native window so that it can name its transient parent
    owner->window()->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(owner->window()->windowHandle());
}
