#include "platform/qt/input_queue.h"

#include "platform/qt/layer_view.h"

namespace {

// Whether the user could act on the window now: it and the dialog or window
// it sits in are shown and enabled.
bool accepts_input(HWND window) {
    if (!is_window(window) || !is_window_visible(window)) return false;
    for (HWND w = window; w != nullptr; w = parent_window(w)) {
        if (!is_window_enabled(w)) return false;
        if (w->kind != WindowKind::control) break;
    }
    return true;
}

}  // namespace

void InputQueue::add(QWidget* view, std::function<void(HWND)> act) {
    pending_.push_back(Action{true, view, std::move(act), {}});
}

void InputQueue::add(std::function<void()> act) {
    pending_.push_back(Action{false, nullptr, {}, std::move(act)});
}

bool InputQueue::run_pending() {
    bool any = !pending_.empty();
    while (!pending_.empty()) {
        Action action = std::move(pending_.front());
        pending_.pop_front();
        if (!action.for_window) {
            action.act();
            continue;
        }
        if (action.view.isNull()) continue;
        LayerView* view = view_containing(action.view.data());
        if (view == nullptr || !accepts_input(view->window())) continue;
        action.act_on_window(view->window());
    }
    return any;
}
