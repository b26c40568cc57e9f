// The scripted backend: a test plays the user.
//
// A test queues what the user will do (steps), then calls into the
// application (usually send_message to the main window, as a menu choice
// would). Whenever the window layer looks for input and its queue is empty, the
// next step runs there: in a modal dialog's loop, in get_message, and in
// peek_message (so a step can act while a long operation pumps messages, as a
// print abort procedure does). A step acts on the window that is active then
// (the innermost dialog) through the calls below; a step that opens a modal
// dialog runs the following steps inside it. Message boxes are recorded and
// answered from a queue of answers. A modal loop that waits with no steps left
// is a test failure, reported with the dialog's caption and ended with
// WM_CLOSE (or, when the procedure ignores that, with end_dialog(IDCANCEL)),
// never a hang.
//
// Failures (a loop waiting with no steps left, an action the user could not do,
// an answer a box does not offer) are recorded in failures() and handed to the
// failure handler; the default handler prints them to stderr. A GoogleTest
// program installs report_headless_failures_to_gtest() from
// platform/headless/gtest_failures.h so that each one fails the running test.
// When the loop that waits is the application's own (no modal dialog runs),
// WM_QUIT with exit code -1 ends it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/window.h"

namespace headless {

// The user's next action, run when a loop waits for input.
void then(std::function<void()> step);
// Discards queued steps, answers and recorded boxes, and destroys every window:
// the state a test starts from.
void reset();
bool steps_left();

// Failures since the last reset (or clear_failures), oldest first.
const std::vector<std::string>& failures();
void clear_failures();
using FailureHandler = std::function<void(const std::string& what)>;
// Replaces the handler told of each failure as it happens (nullptr: the default).
void set_failure_handler(FailureHandler handler);

// The innermost active window: the top modal dialog, else the newest visible
// and enabled modeless dialog, else the oldest visible top-level window.
HWND active_window();
// The first visible dialog whose caption starts with `caption`, or nullptr.
HWND find_dialog(std::string_view caption);

// User actions on a dialog's controls. Each one fails the test when the
// control is missing, hidden or disabled, as a user could not do it either.
void type_text(HWND dialog, int id, std::string_view text);         // replaces the text
void click(HWND dialog, int id);                                    // BN_CLICKED
void press_key(HWND window, int virtual_key);                       // Enter, Escape ...
void select_list_item(HWND dialog, int id, std::string_view text);  // LBN_SELCHANGE / CBN_SELCHANGE
void double_click_list_item(HWND dialog, int id, std::string_view text);  // LBN_DBLCLK
void scroll(HWND dialog, int id, int sb_code, int thumb_position = 0);    // WM_VSCROLL
void close_window(HWND window);                                           // the close box: WM_CLOSE
// Opens a menu of the window (WM_INITMENU) and chooses an item (WM_COMMAND),
// as a user would; a grayed item does nothing. With `f1`, F1 is pressed while
// the item is highlighted instead of choosing it: the window gets
// WM_ENTERIDLE(MSGF_MENU) while is_key_down(VK_F1) is true, and an Enter it
// posts to itself then chooses the item (nothing when it is grayed); the menu
// is closed afterwards.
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
    std::string title;
    bool can_go_back = false;
    bool can_go_forward = false;
};
const std::vector<HelpShown>& help_requests();

void clear_help_requests();

Cursor current_cursor();
// Every change of the cursor since the last reset, oldest first.
const std::vector<Cursor>& cursors_set();

// Every Backend::window_changed call since the last reset (or clear), oldest first.
struct Change {
    HWND window = nullptr;
    WindowChange change = WindowChange::text;
};
const std::vector<Change>& changes();
void clear_changes();

// The dialog font the headless backend reports: 8 × 16 pixels, so a dialog
// unit is 2 pixels across and 2 down.
constexpr int DIALOG_CHAR_WIDTH = 8;
constexpr int DIALOG_CHAR_HEIGHT = 16;

// The font the headless backend measures text on windows in: every
// character 8 pixels wide, lines 16 pixels tall.
constexpr int WINDOW_CHAR_WIDTH = 8;
constexpr int WINDOW_LINE_HEIGHT = 16;

// What the headless backend reports as its toolkit (system_facts()).
constexpr const char* TOOLKIT_NAME = "Headless";
constexpr const char* TOOLKIT_VERSION = "1.0";

}  // namespace headless
