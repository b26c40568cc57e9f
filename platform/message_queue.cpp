// Message delivery: synchronous sends, the posted queue, WM_QUIT and WM_PAINT
// scheduling, and the application's message loop.
#include <deque>

#include "platform/draw.h"
#include "platform/layer.h"

namespace {

struct Queue {
    std::deque<Message> posted;
    bool quit_pending = false;
    int quit_code = 0;
    int delivery_depth = 0;  // procedures running now
};

Queue& queue() {
    static Queue instance;
    return instance;
}

// Destroyed records are freed only when nothing is being delivered and no modal
// loop runs, so no procedure or loop can hold the handle of a freed record.
void collect_when_idle() {
    if (queue().delivery_depth == 0 && active_modal_dialog() == nullptr) layer::collect_destroyed();
}

// Controls have no procedure of their own; their behaviour is the layer's.
LRESULT control_procedure(HWND, unsigned, WPARAM, LPARAM) {
    return 0;
}

}  // namespace

namespace layer {

LRESULT deliver(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    Window* w = live(window);
    if (w == nullptr) return 0;
    Queue& q = queue();
    ++q.delivery_depth;
    LRESULT result = 0;
    switch (w->kind) {
        case WindowKind::control:
            result = control_procedure(w, message, wparam, lparam);
            break;
        case WindowKind::dialog:
            result = w->procedure != nullptr ? w->procedure(w, message, wparam, lparam) : 0;
            if (result == 0) result = default_dialog_handling(w, message, wparam, lparam);
            break;
        case WindowKind::top_level:
            result = w->procedure != nullptr ? w->procedure(w, message, wparam, lparam)
                                             : default_window_proc(w, message, wparam, lparam);
            break;
    }
    --q.delivery_depth;
    return result;
}

bool take_message(Message& message, bool remove) {
    Queue& q = queue();
    if (!q.posted.empty()) {
        message = q.posted.front();
        if (remove) q.posted.pop_front();
        return true;
    }
    if (q.quit_pending) {
        message = Message{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0};
        if (remove) q.quit_pending = false;
        return true;
    }
    for (HWND window : top_level_windows()) {
        if (window->needs_paint && window->visible) {
            message = Message{window, WM_PAINT, 0, 0};
            // Taking WM_PAINT validates the window, so a procedure that does not
            // paint cannot make the loop spin; begin_paint still sees the erase.
            if (remove) window->needs_paint = false;
            return true;
        }
    }
    return false;
}

bool remove_posted(HWND window, unsigned message, WPARAM wparam) {
    auto& posted = queue().posted;
    for (auto it = posted.begin(); it != posted.end(); ++it) {
        if (it->window == window && it->message == message && it->wparam == wparam) {
            posted.erase(it);
            return true;
        }
    }
    return false;
}

void drop_posted_for(HWND window) {
    std::erase_if(queue().posted, [window](const Message& m) { return m.window == window; });
}

void clear_queue() {
    Queue& q = queue();
    q.posted.clear();
    q.quit_pending = false;
    q.quit_code = 0;
}

}  // namespace layer

LRESULT send_message(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    return layer::deliver(window, message, wparam, lparam);
}

void post_message(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    if (window != nullptr && layer::live(window) == nullptr) return;
    queue().posted.push_back(Message{window, message, wparam, lparam});
}

void post_quit_message(int exit_code) {
    queue().quit_pending = true;
    queue().quit_code = exit_code;
}

bool get_message(Message& message) {
    collect_when_idle();
    while (!layer::take_message(message, true)) active_backend().process_input(true);
    return message.message != WM_QUIT;
}

bool peek_message(Message& message, bool remove) {
    collect_when_idle();
    if (layer::take_message(message, remove)) return true;
    active_backend().process_input(false);
    return layer::take_message(message, remove);
}

// Keys need no translation here: the backend hands controls their text whole.
void translate_message(const Message&) {}

LRESULT dispatch_message(const Message& message) {
    if (message.window == nullptr) return 0;
    return send_message(message.window, message.message, message.wparam, message.lparam);
}

LRESULT default_window_proc(HWND window, unsigned message, WPARAM, LPARAM) {
    Window* w = layer::live(window);
    if (w == nullptr) return 0;
    switch (message) {
        case WM_CLOSE:
            destroy_window(w);
            return 0;
        case WM_PAINT: {
            PaintStruct paint;
            begin_paint(w, &paint);
            end_paint(w, &paint);
            return 0;
        }
        default:
            return 0;
    }
}

int run_message_loop() {
    Message message;
    while (get_message(message)) {
        translate_message(message);
        dispatch_message(message);
    }
    return static_cast<int>(message.wparam);
}
