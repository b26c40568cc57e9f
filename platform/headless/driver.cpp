// The test's side of the headless backend: queued steps, the user's actions
// on windows and controls, and what the test reads back.
#include <algorithm>

#include "platform/backend_input.h"
#include "platform/headless/headless_state.h"
#include "platform/window_record.h"

namespace headless {

using internal::fail;
using internal::state;

namespace {

// Names a control for failure messages: id 3 of a dialog captioned Open gives control 3 of "Open".
std::string describe(HWND dialog, int id) {
    return "control " + std::to_string(id) + " of \"" + window_text(dialog) + "\"";
}

// The window, when a user could act on it: live, shown and enabled with
// everything it lies in. Otherwise a failure naming `action`.
bool usable(HWND window, const std::string& what) {
    if (!is_window(window)) {
        fail(what + ": no such window");
        return false;
    }
    if (!is_window_visible(window)) {
        fail(what + ": not visible");
        return false;
    }
    // Walks up from the window through its parents while each one is a control, and stops at the
    // first window that is not a control. A control inside a disabled dialog therefore counts as
    // disabled, while a dialog or top-level window is checked only for itself.
    for (HWND w = window; w != nullptr; w = w->kind == WindowKind::control ? w->parent : nullptr) {
        if (!w->enabled) {
            fail(what + ": disabled");
            return false;
        }
    }
    return true;
}

// Checks the control exists, then its class, then whether it is visible and enabled. Each failure
// text starts with the action and the control, such as click control 3 of "Open": disabled.
// Returns nullptr after any failure.
HWND usable_control(HWND dialog, int id, ControlClass wanted, const char* action) {
    std::string what = std::string(action) + " " + describe(dialog, id);
    HWND control = dialog_item(dialog, id);
    if (control == nullptr) {
        fail(what + ": no such control");
        return nullptr;
    }
    if (control->control.control_class != wanted) {
        fail(what + ": wrong kind of control");
        return nullptr;
    }
    return usable(control, what) ? control : nullptr;
}

// Matches the entry by its exact text; when entries repeat, the first one's index is used. Returns
// -1 after recording a failure.
int find_item(HWND control, std::string_view text, const char* action, HWND dialog, int id) {
    const auto& items = control->control.items;
    auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) {
        fail(std::string(action) + " " + describe(dialog, id) + ": no entry \"" +
             std::string(text) + "\"");
        return -1;
    }
    return static_cast<int>(found - items.begin());
}

}  // namespace

// Steps run first in, first out, one each time a loop looks for input.
void then(std::function<void()> step) {
    state().steps.push_back(std::move(step));
}

// Steps and answers are cleared both before and after reset_window_layer, so that any queued while
// the windows are torn down are dropped as well. The failure handler is not reset, so a handler
// installed once serves every later test.
void reset() {
    state().steps.clear();
    state().answers.clear();
    reset_window_layer();
    internal::State& s = state();
    s.steps.clear();
    s.answers.clear();
    s.boxes.clear();
    s.help.clear();
    s.failures.clear();
    s.changes.clear();
    s.keys_down.clear();
    s.cursor = Cursor::arrow;
    s.cursors.clear();
}

bool steps_left() {
    return !state().steps.empty();
}

const std::vector<std::string>& failures() {
    return state().failures;
}
void clear_failures() {
    state().failures.clear();
}
void set_failure_handler(FailureHandler handler) {
    state().handler = std::move(handler);
}

// Modeless dialogs are searched from the back of top_level_windows and top-level windows from the
// front. A top-level window is returned even when it is disabled.
HWND active_window() {
    if (HWND modal = active_modal_dialog()) return modal;
    std::vector<HWND> windows = top_level_windows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if ((*it)->kind == WindowKind::dialog && (*it)->visible && (*it)->enabled) return *it;
    }
    for (HWND window : windows) {
        if (window->kind == WindowKind::top_level && window->visible) return window;
    }
    return nullptr;
}

// A prefix match in top_level_windows order: an empty caption matches the first visible dialog.
HWND find_dialog(std::string_view caption) {
    for (HWND window : top_level_windows()) {
        if (window->kind == WindowKind::dialog && window->visible &&
            window->text.starts_with(caption)) {
            return window;
        }
    }
    return nullptr;
}

void type_text(HWND dialog, int id, std::string_view text) {
    if (HWND control = usable_control(dialog, id, ControlClass::edit, "type into")) {
        // Focus goes to the edit before the text does, as it would for a user who clicked into it
        // first.
        set_focus(control);
        user_typed(control, text);
    }
}

void click(HWND dialog, int id) {
    if (HWND control = usable_control(dialog, id, ControlClass::button, "click")) {
        user_clicked(control);
    }
}

void press_key(HWND window, int virtual_key) {
    if (usable(window, "press key " + std::to_string(virtual_key) + " on \"" + window_text(window) +
                           "\"")) {
        user_pressed_key(window, virtual_key);
    }
}

void select_list_item(HWND dialog, int id, std::string_view text) {
    // The class to expect follows the control itself, so list boxes and combo boxes are both
    // accepted. A missing control, or one of any other class, is checked as a list box, which
    // reports it as missing or of the wrong kind.
    HWND control = dialog_item(dialog, id);
    ControlClass kind =
        control != nullptr && control->control.control_class == ControlClass::combo_box
            ? ControlClass::combo_box
            : ControlClass::list_box;
    if ((control = usable_control(dialog, id, kind, "select in")) == nullptr) return;
    int index = find_item(control, text, "select in", dialog, id);
    if (index >= 0) user_selected_item(control, index);
}

void double_click_list_item(HWND dialog, int id, std::string_view text) {
    // Only list boxes are accepted here; a combo box fails as the wrong kind of control.
    HWND control = usable_control(dialog, id, ControlClass::list_box, "double-click in");
    if (control == nullptr) return;
    int index = find_item(control, text, "double-click in", dialog, id);
    if (index >= 0) user_double_clicked_item(control, index);
}

void scroll(HWND dialog, int id, int sb_code, int thumb_position) {
    if (HWND control = usable_control(dialog, id, ControlClass::scroll_bar, "scroll")) {
        user_scrolled(control, sb_code, thumb_position);
    }
}

void close_window(HWND window) {
    if (usable(window, "close \"" + window_text(window) + "\"")) user_closed(window);
}

void choose_menu_item(HWND window, int id, bool f1) {
    std::string what =
        "choose menu item " + std::to_string(id) + " of \"" + window_text(window) + "\"";
    if (!usable(window, what)) return;
    // Only an item that does not exist at all fails here.
    if (menu_item_state(window_menu(window), id) == MENU_NO_ITEM) {
        fail(what + ": no such item");
        return;
    }
    menu_opened(window);
    menu_item_highlighted(window, id);
    if (!f1) {
        menu_item_chosen(window, id);
        return;
    }
    // While VK_F1 is in keys_down, is_key_down(VK_F1) is true for the window's handling of
    // menu_idle. It is released before the outcome is acted on: a nonzero result is the item to
    // choose, 0 closes the menu with nothing chosen.
    state().keys_down.insert(VK_F1);
    int chosen = menu_idle(window);
    state().keys_down.erase(VK_F1);
    if (chosen != 0) {
        menu_item_chosen(window, chosen);
    } else {
        menu_closed(window);
    }
}

void answer_next_box(int answer) {
    state().answers.push_back(answer);
}
const std::vector<ShownBox>& shown_boxes() {
    return state().boxes;
}
void clear_shown_boxes() {
    state().boxes.clear();
}

const std::vector<HelpShown>& help_requests() {
    return state().help;
}
void clear_help_requests() {
    state().help.clear();
}

Cursor current_cursor() {
    return state().cursor;
}
const std::vector<Cursor>& cursors_set() {
    return state().cursors;
}

const std::vector<Change>& changes() {
    return state().changes;
}
void clear_changes() {
    state().changes.clear();
}

}  // namespace headless
