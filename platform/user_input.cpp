// The user's actions on controls and windows, as a backend reports them: the
// state changes a user's action makes and the notifications procedures expect.
#include <algorithm>
#include <string>

#include "platform/backend_input.h"
#include "platform/layer.h"
#include "platform/text_encoding.h"

namespace {

// WM_COMMAND carries the control's id as wParam and the code as lParam; nothing is sent once the
// parent is no longer live.
void notify_parent(Window* control, int code) {
    if (HWND parent = layer::live(control->parent)) {
        send_message(parent, WM_COMMAND, static_cast<WPARAM>(control->id), code);
    }
}

bool is_list(const Window* c) {
    return c->control.control_class == ControlClass::list_box ||
           c->control.control_class == ControlClass::combo_box;
}

// Clears the other automatic radio buttons of the group that `button` is in:
// a group runs from a control with WS_GROUP to the next one.
void clear_auto_radio_group(Window* button) {
    // A button without a live parent, or one missing from its parent's children, changes nothing.
    Window* dialog = layer::live(button->parent);
    if (dialog == nullptr) return;
    auto& children = dialog->children;
    auto at = std::find(children.begin(), children.end(), button);
    if (at == children.end()) return;
    // first walks back to the nearest WS_GROUP control at or before the button, or to the first
    // child. last stops at the next WS_GROUP control after it. With children A(WS_GROUP), B, C,
    // D(WS_GROUP), clicking C covers A to C.
    auto first = at;
    while (first != children.begin() && ((*first)->style & WS_GROUP) == 0) --first;
    auto last = at + 1;
    while (last != children.end() && ((*last)->style & WS_GROUP) == 0) ++last;
    for (auto it = first; it != last; ++it) {
        Window* other = *it;
        // Only checked automatic radio buttons are cleared and notified; other controls in the
        // group are left as they are.
        if (other != button && other->control.control_class == ControlClass::button &&
            (other->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && other->control.checked) {
            other->control.checked = false;
            layer::notify(other, WindowChange::control);
        }
    }
}

}  // namespace

void user_clicked(HWND control) {
    Window* c = layer::live(control);
    if (c == nullptr || c->control.control_class != ControlClass::button) return;
    switch (c->style & BS_TYPEMASK) {
        // Group boxes change no state and send no BN_CLICKED.
        case BS_GROUPBOX:
            return;
        case BS_AUTOCHECKBOX:
            c->control.checked = !c->control.checked;
            layer::notify(c, WindowChange::control);
            break;
        case BS_AUTORADIOBUTTON:
            // The other buttons of the group are cleared before this one is checked, so at most
            // one automatic radio button ends up checked.
            clear_auto_radio_group(c);
            c->control.checked = true;
            layer::notify(c, WindowChange::control);
            break;
        default:  // push buttons, BS_CHECKBOX and BS_RADIOBUTTON leave the change to the procedure
            break;
    }
    // Every button kind except a group box sends BN_CLICKED after its state has changed.
    notify_parent(c, BN_CLICKED);
}

void user_typed(HWND control, std::string_view text) {
    Window* c = layer::live(control);
    if (c == nullptr || c->control.control_class != ControlClass::edit) return;
    std::string typed(text);
    // Single-line edits drop every CR and LF.
    if ((c->style & ES_MULTILINE) == 0) {
        std::erase_if(typed, [](char ch) { return ch == '\r' || ch == '\n'; });
    }
    int limit = c->control.text_limit;
    // The limit counts bytes, and a limit of 0 or less means none. The cut backs up to a character
    // boundary: a limit of 2 on "aé" keeps "a".
    if (limit > 0 && static_cast<int>(typed.size()) > limit)
        typed.resize(whole_characters_within(typed, static_cast<std::size_t>(limit)));
    c->text = typed;
    // The caret is placed after the last byte with an empty selection.
    c->control.selection_start = c->control.selection_end = static_cast<int>(typed.size());
    layer::notify(c, WindowChange::text);
    notify_parent(c, EN_CHANGE);
}

void user_selected_text(HWND control, int start, int end) {
    Window* c = layer::live(control);
    if (c == nullptr || c->control.control_class != ControlClass::edit) return;
    select_item_text(c->parent, c->id, start, end);
}

void user_selected_item(HWND control, int index) {
    Window* c = layer::live(control);
    if (c == nullptr || !is_list(c)) return;
    // An index outside the items is ignored: no change and no notification.
    if (index < 0 || index >= static_cast<int>(c->control.items.size())) return;
    c->control.selected = index;
    layer::notify(c, WindowChange::control);
    // A combo box always notifies; a list box does so only with LBS_NOTIFY.
    if (c->control.control_class == ControlClass::combo_box) {
        notify_parent(c, CBN_SELCHANGE);
    } else if ((c->style & LBS_NOTIFY) != 0) {
        notify_parent(c, LBN_SELCHANGE);
    }
}

void user_double_clicked_item(HWND control, int index) {
    Window* c = layer::live(control);
    if (c == nullptr || c->control.control_class != ControlClass::list_box) return;
    user_selected_item(c, index);
    // The control is looked up again because the selection's notification has already run before
    // LBN_DBLCLK is sent.
    if (layer::live(control) != nullptr && (c->style & LBS_NOTIFY) != 0) {
        notify_parent(c, LBN_DBLCLK);
    }
}

void user_scrolled(HWND control, int sb_code, int thumb_position) {
    Window* c = layer::live(control);
    if (c == nullptr || c->control.control_class != ControlClass::scroll_bar) return;
    // The scroll code goes as wParam and the thumb position as lParam, to the parent only while it
    // is live.
    if (HWND parent = layer::live(c->parent)) {
        send_message(parent, WM_VSCROLL, static_cast<WPARAM>(sb_code), thumb_position);
    }
}

void user_pressed_key(HWND window, int virtual_key) {
    // Key presses are posted rather than sent, with the virtual key as wParam.
    post_message(window, WM_KEYDOWN, static_cast<WPARAM>(virtual_key), 0);
}

void user_closed(HWND window) {
    // The window's procedure receives WM_CLOSE and decides whether the window closes.
    send_message(window, WM_CLOSE, 0, 0);
}
