/*
 * Paints the program's shown windows onto one image and, when the environment asks, saves it after
 * a delay and ends the run. picture_of_windows sizes the image to the primary screen united with
 * every window's frame. draw_window then paints a drawn frame and caption, plus Qt's own rendering
 * of each window. The timer set by arm_screenshot_from_environment calls take_screenshot, which
 * saves the picture, dismisses open message boxes and queues the closing of the main windows.
 */
#include "platform/qt/screenshot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend_input.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/layer_view.h"
#include "platform/qt/qt_backend.h"

namespace {

// Frame thickness and caption height, in pixels, of the drawn title bar; they also widen the area
// the picture covers.
constexpr int BORDER = 4;
constexpr int CAPTION = 20;

bool has_title_bar(const QWidget* window) {
    Qt::WindowType type = window->windowType();
    // Popups and tooltips get no frame, just like frameless windows.
    if (type == Qt::Popup || type == Qt::ToolTip) return false;
    return !(window->windowFlags() & Qt::FramelessWindowHint);
}

std::vector<QWidget*> shown_windows_in_stacking_order() {
    std::vector<QWidget*> windows;
    // The layer's windows come first, in the order top_level_windows gives; then come the
    // top-level widgets that belong to no view.
    for (HWND window : top_level_windows()) {
        if (LayerView* view = qt_backend().view_of(window); view && view->widget()->isVisible())
            windows.push_back(view->widget());
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && view_containing(widget) == nullptr) windows.push_back(widget);
    }
    return windows;
}

void draw_window(QPainter& painter, QWidget* window) {
    // geometry is the client area in screen coordinates, and the frame goes outside it: a
    // captioned window at 100,100 sized 200 by 150 gets a frame 208 by 178 starting at 96,76.
    QRect client = window->geometry();
    if (has_title_bar(window)) {
        QRect frame = client.adjusted(-BORDER, -BORDER - CAPTION, BORDER, BORDER);
        painter.fillRect(frame, QColor(192, 192, 192));
        QRect caption(frame.left() + BORDER, frame.top() + BORDER, frame.width() - 2 * BORDER,
                      CAPTION - 1);
        painter.fillRect(caption, QColor(32, 64, 128));
        painter.setPen(Qt::white);
        QFont font = QApplication::font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(caption.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         window->windowTitle());
    }
    painter.drawPixmap(client.topLeft(), window->grab());
}

void take_screenshot(const QString& path) {
    QImage picture = picture_of_windows();
    if (picture.save(path, "PNG"))
        std::fprintf(stderr, "albumry: screenshot saved to %s\n", qPrintable(path));
    else
        std::fprintf(stderr, "albumry: cannot write the screenshot %s\n", qPrintable(path));
    // A message box waits in Qt's own loop, which the queued input below
    // never reaches: answer it as Escape would, so that the run can end.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            box->reject();
    }
    // Ends the run as the user would: the close box of each main window (which
    // closes what it has open), and the quit message should one refuse.
    input_queue().add([] {
        for (HWND window : top_level_windows()) {
            if (window->kind == WindowKind::top_level && is_window_enabled(window))
                user_closed(window);
        }
        post_quit_message(0);
    });
}

}  // namespace

QImage picture_of_windows() {
    std::vector<QWidget*> windows = shown_windows_in_stacking_order();
    QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                  : QRect(0, 0, 1024, 768);
    for (QWidget* window : windows)
        area |= window->geometry().adjusted(-BORDER, -BORDER - CAPTION, BORDER, BORDER);
    // The origin pixel is always covered, so the image is never empty.
    area |= QRect(0, 0, 1, 1);
    QImage picture(area.size(), QImage::Format_RGB32);
    picture.fill(QColor(0, 96, 112));
    QPainter painter(&picture);
    // Screen coordinates are shifted so that the area's top left lands on the image's 0,0; this
    // matters when a frame reaches left of or above the screen.
    painter.translate(-area.topLeft());
    for (QWidget* window : windows) draw_window(painter, window);
    return picture;
}

void arm_screenshot_from_environment() {
    const char* path = std::getenv("ALBUMRY_SCREENSHOT");
    if (path == nullptr || *path == '\0') return;
    int delay = 1500;
    // atoi gives 0 for text that is not a number, and a negative delay is raised to 0 below.
    if (const char* text = std::getenv("ALBUMRY_SCREENSHOT_DELAY_MS")) delay = std::atoi(text);
    QTimer::singleShot(std::max(delay, 0), qApp,
                       [target = QString::fromLocal8Bit(path)] { take_screenshot(target); });
}
