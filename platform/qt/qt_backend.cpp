#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/backend_input.h"
#include "platform/qt/application.h"
#include "platform/qt/control_factory.h"
#include "platform/qt/dialog_keys.h"
#include "platform/qt/dialog_view.h"
#include "platform/qt/help_window.h"
#include "platform/qt/key_state.h"
#include "platform/qt/message_box.h"
#include "platform/qt/screenshot.h"
#include "platform/qt/static_view.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/top_level_view.h"

QtBackend& qt_backend() {
    // Lives as long as the process: windows and the QApplication may be torn
    // down by nobody at exit, and the operating system reclaims them.
    static QtBackend* backend = new QtBackend;
    return *backend;
}

Backend& active_backend() {
    return qt_backend();
}

InputQueue& input_queue() {
    return qt_backend().input();
}

QtBackend::QtBackend() {
    qt_application();
    keys_ = std::make_unique<KeyState>();
    dialog_keys_ = std::make_unique<DialogKeys>();
    // The user moving the focus (Tab, a click) moves the layer's focus.
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* now) {
        LayerView* view = view_containing(now);
        if (view == nullptr) return;
        input_.add(view->widget(), [](HWND window) {
            if (focused_window() != window) user_focused(window);
        });
    });
    arm_screenshot_from_environment();
}

QtBackend::~QtBackend() = default;

LayerView* QtBackend::view_of(HWND window) const {
    auto found = views_.find(window);
    return found == views_.end() ? nullptr : found->second;
}

void QtBackend::window_created(HWND window) {
    LayerView* view = nullptr;
    switch (window->kind) {
        case WindowKind::top_level:
            view = new TopLevelView(window);
            break;
        case WindowKind::dialog:
            view = new DialogView(window);
            break;
        case WindowKind::control: {
            LayerView* parent = view_of(window->parent);
            if (parent == nullptr) return;
            view = make_control_view(window, parent->client_widget());
            view->refresh_all();
            offer_as_buddy(window, view);
            break;
        }
    }
    views_[window] = view;
}

void QtBackend::offer_as_buddy(HWND control, LayerView* view) {
    for (HWND sibling : control->parent->children) {
        if (sibling == control) break;
        if (auto* label = dynamic_cast<StaticView*>(view_of(sibling)))
            label->offer_buddy(view->widget());
    }
}

void QtBackend::window_destroyed(HWND window) {
    auto found = views_.find(window);
    if (found == views_.end()) return;
    LayerView* view = found->second;
    views_.erase(found);
    delete view->widget();
}

void QtBackend::window_changed(HWND window, WindowChange change) {
    if (LayerView* view = view_of(window)) view->refresh(change);
}

void QtBackend::show_now(HWND window) {
    LayerView* view = view_of(window);
    if (view == nullptr) return;
    // Work done inside one message gives Qt no loop to paint from: paint now,
    // taking no user input (the layer takes that when its loop asks).
    QWidget* shown = view->widget()->window();
    if (shown->isVisible()) shown->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtBackend::process_input(bool wait) {
    if (input_.run_pending()) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    input_.run_pending();
}

int QtBackend::message_box(HWND owner, std::string_view text, std::string_view caption,
                           unsigned style) {
    LayerView* view = view_of(owner);
    return run_message_box(view ? view->widget()->window() : nullptr, to_qstring(text),
                           to_qstring(caption), style);
}

void QtBackend::set_cursor(Cursor cursor) {
    // Only the wait cursor is ours to set; any other restores the normal
    // pointer, which never vanishes.
    bool wait = cursor == Cursor::wait;
    if (wait == wait_cursor_) return;
    wait_cursor_ = wait;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    // The operation that follows runs without a loop: show the cursor now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool QtBackend::is_key_down(int virtual_key) {
    return keys_->is_down(virtual_key);
}

void QtBackend::show_help(const HelpRequest& request) {
    if (!help_) {
        if (request.command == HELP_QUIT) return;
        help_ = std::make_unique<HelpWindow>();
    }
    help_->show_request(request);
}

int QtBackend::dialog_font_char_width() {
    // The average width the classic way: the alphabet in both cases, over 52.
    QFontMetrics metrics(QApplication::font());
    int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (width + 26) / 52;
}

int QtBackend::dialog_font_char_height() {
    return QFontMetrics(QApplication::font()).height();
}

// A window's surface shows text in the application's font (surface_painter.h).
int QtBackend::text_width(std::string_view text) {
    return QFontMetrics(QApplication::font()).horizontalAdvance(to_qstring(text));
}

int QtBackend::line_height() {
    return QFontMetrics(QApplication::font()).height();
}

ToolkitVersion QtBackend::toolkit_version() {
    // The Qt the program runs with, which may be newer than the one it was built with.
    return {"Qt", qVersion()};
}
