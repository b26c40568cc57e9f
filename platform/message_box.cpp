// Message boxes, the cursor and the keyboard state, all answered by the backend.
#include "platform/file/file_lock.h"
#include "platform/layer.h"

namespace {
Cursor& cursor_in_force() {
    static Cursor cursor = Cursor::arrow;
    return cursor;
}

// The cursor a lock wait replaced, given back when it ends.
Cursor cursor_before_lock_wait = Cursor::arrow;

void show_lock_wait(bool waiting) {
    if (waiting) {
        cursor_before_lock_wait = set_cursor(Cursor::wait);
    } else {
        set_cursor(cursor_before_lock_wait);
    }
}
}  // namespace

namespace layer {
void reset_cursor() {
    cursor_in_force() = Cursor::arrow;
}
}  // namespace layer

int message_box(HWND owner, std::string_view text, std::string_view caption, unsigned style) {
    if (caption.empty()) caption = "Error";
    return active_backend().message_box(layer::live(owner), text, caption, style);
}

HCURSOR load_wait_cursor() {
    return Cursor::wait;
}

HCURSOR set_cursor(HCURSOR cursor) {
    Cursor previous = cursor_in_force();
    cursor_in_force() = cursor;
    if (cursor != previous) active_backend().set_cursor(cursor);
    return previous;
}

void show_wait_cursor_during_lock_waits(bool on) {
    file_set_lock_wait_notice(on ? show_lock_wait : nullptr);
}

bool is_key_down(int virtual_key) {
    return active_backend().is_key_down(virtual_key);
}
