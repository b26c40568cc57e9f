#include "platform/qt/top_level_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "platform/backend_input.h"
#include "platform/qt/application.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/menu_bar_view.h"
#include "platform/qt/surface_widget.h"

TopLevelView::TopLevelView(HWND window)
    : LayerView(window), client_(new SurfaceWidget(window, this)) {
    setCentralWidget(client_);
    setFocusProxy(client_);
    if (window->menu != nullptr) menu_bar_ = new MenuBarView(window, this);
    if (!window->icon.empty()) {
        QIcon icon = icon_resource(window->icon);
        if (!icon.isNull()) setWindowIcon(icon);
        // Dialogs and message boxes show the main window's icon too.
        if (!icon.isNull() && QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon);
    }
    // The layer's client size is what the procedure paints for; the menu bar
    // takes what Qt needs above it. A sizable frame may grow beyond it.
    const Rect& c = window->client;
    client_->setMinimumSize(c.right - c.left, c.bottom - c.top);
    if (!(window->style & WS_THICKFRAME)) client_->setMaximumSize(client_->minimumSize());
    // The menu bar lays its popups out in the window's width, on as many
    // lines as that width needs: give the window the client's width before
    // asking what it needs, or the bar asks for two lines.
    resize(client_->minimumWidth(), height());
    resize(minimumSizeHint());
    move(window->frame.left, window->frame.top);
    refresh_all();
}

QWidget* TopLevelView::client_widget() {
    return client_;
}

void TopLevelView::refresh(WindowChange change) {
    switch (change) {
        case WindowChange::visibility:
            setVisible(window_->visible);
            break;
        case WindowChange::focus:
            if (focused_window() == window_ && isVisible()) {
                activateWindow();
                client_->setFocus(Qt::OtherFocusReason);
            }
            break;
        case WindowChange::surface:
            client_->update();
            break;
        case WindowChange::menu:
            if (menu_bar_ != nullptr) menu_bar_->refresh();
            break;
        case WindowChange::control:
            break;
        default:
            refresh_window_basics(this, window_, change);
            break;
    }
}

void TopLevelView::closeEvent(QCloseEvent* event) {
    // The procedure decides whether the window closes (WM_CLOSE).
    event->ignore();
    input_queue().add(this, [](HWND window) { user_closed(window); });
}
