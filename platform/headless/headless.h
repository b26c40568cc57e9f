// The scripted backend: a test plays the user.
//
// A test queues what the user will do (steps), then calls into the
// application (usually send_message to the main window, as a menu choice
// would). Whenever a modal loop of the window layer waits for input, the next
// step runs inside it; a step acts on the window that is active then (the
// innermost dialog) through the calls below. Message boxes are recorded and
// answered from a queue of answers. A modal loop that waits with no steps left
// is a test failure, reported with the dialog's caption and ended with
// WM_CLOSE, never a hang.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

namespace headless {

// The user's next action, run when a loop waits for input.
void then(std::function<void()> step);
// Discards queued steps, answers and recorded boxes, and destroys every window:
// the state a test starts from.
void reset();
bool steps_left();

// The innermost active window: the top modal dialog, else the main window.
HWND active_window();
// The first visible dialog whose caption starts with `caption`, or nullptr.
HWND find_dialog(std::string_view caption);

// User actions on a dialog's controls. Each one fails the test when the
// control is missing, hidden or disabled, as a user could not do it either.
void type_text(HWND dialog, int id, std::string_view text);  // replaces the text
void click(HWND dialog, int id);                             // BN_CLICKED
void press_key(HWND window, int virtual_key);                // Enter, Escape ...
void select_list_item(HWND dialog, int id, std::string_view text);  // LBN_SELCHANGE / CBN_SELCHANGE
void double_click_list_item(HWND dialog, int id, std::string_view text);  // LBN_DBLCLK
void scroll(HWND dialog, int id, int sb_code, int thumb_position = 0);    // WM_VSCROLL
void close_window(HWND window);                                          // the close box: WM_CLOSE
// Opens a menu of the window (WM_INITMENU) and chooses an item (WM_COMMAND),
// as a user would; a grayed item does nothing. With `f1`, F1 is pressed while
// the item is highlighted instead of choosing it.
void choose_menu_item(HWND window, int id, bool f1 = false);

// Message boxes.
struct ShownBox {
    std::string text;
    std::string caption;
    unsigned style = 0;
    int answer = 0;
};
// Answers for the next message boxes, in order; without one the box is
// answered with its default button (OK, or Yes).
void answer_next_box(int answer);
const std::vector<ShownBox>& shown_boxes();
void clear_shown_boxes();

// Help requests the application made.
struct HelpShown {
    std::string file;
    unsigned command = 0;
    std::string topic;
};
const std::vector<HelpShown>& help_requests();

Cursor current_cursor();

}  // namespace headless
