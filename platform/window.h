// Windows, messages and dialogs: Albumry's own small window layer.
//
// A window (the main window, a dialog, or a control inside a dialog) is a
// record held by this layer, with a procedure that receives its messages.
// Delivery is synchronous: send_message calls the procedure at once;
// post_message queues for the message loop. A modal dialog runs a nested loop
// until its procedure calls end_dialog. The layer keeps every control's state
// (text, check, scroll range and position, list items and selection) as the
// truth; the linked backend (platform/qt or platform/headless) shows that
// state and turns user input into the messages and notifications below.
//
// Threading: one thread, the one that created the first window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/templates.h"

struct Window;
struct Menu;
using HWND = Window*;
using HMENU = Menu*;
using HINSTANCE = int;  // the running program; only one exists per process
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A window or dialog procedure. A dialog procedure answers non-zero for a
// message it handled, 0 to let the layer do its default (which for a dialog is
// nothing); a window procedure returns its result and calls
// default_window_proc for messages it does not handle.
using WindowProc = LRESULT (*)(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);

struct Message {
    HWND window = nullptr;
    unsigned message = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// ---- Window classes and top-level windows ---------------------------------
struct WindowClass {
    std::string name;
    WindowProc procedure = nullptr;
    std::string icon;       // icon resource name
    std::string menu_name;  // menu template name, empty for none
    std::uint32_t background_rgb = 0xFFFFFF;
};

// Returns false when a class of that name is already known.
bool register_window_class(const WindowClass& window_class);

// Creates a top-level window of a registered class (x/y may be CW_USEDEFAULT),
// sizes in pixels for the whole frame as the old desktop counted them; the
// client area is what remains inside the frame, caption and menu bar. Sends
// WM_CREATE before returning. Returns nullptr when the class is unknown.
HWND create_window(std::string_view class_name, std::string_view title, std::uint32_t style, int x,
                   int y, int width, int height, HWND parent, HMENU menu);
void show_window(HWND window, int show_state);
bool is_window_visible(HWND window);
// Destroys the windows it owns, then its controls, then the window itself;
// each window of a procedure gets WM_DESTROY while it is still valid.
void destroy_window(HWND window);
bool is_window(HWND window);

std::string window_text(HWND window);
void enable_window(HWND window, bool enable);
bool is_window_enabled(HWND window);
void set_focus(HWND window);
HWND focused_window();
// The client area in the window's own pixels: left and top are 0.
Rect client_rect(HWND window);
// The window's owner (top-level windows, dialogs) or dialog (controls), or nullptr.
HWND parent_window(HWND window);

// Marks the whole client area for repainting; WM_PAINT follows from the loop.
void invalidate_window(HWND window, bool erase);
// Delivers a pending WM_PAINT at once, and lets the backend show the window's
// current state now (used by progress dialogs that work inside one message).
void update_window(HWND window);

// A tooltip over `region` of the window's client area, in pixels: the backend
// shows `text` while the pointer rests there. The same region again replaces
// its text; "" removes it.
void set_region_tooltip(HWND window, const Rect& region, std::string_view text);
// The tooltip over client point (x, y), or "" (the backend asks, and tests).
std::string tooltip_at(HWND window, int x, int y);

// ---- Messages -------------------------------------------------------------
LRESULT send_message(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);
void post_message(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);
void post_quit_message(int exit_code);
// Waits for the next message (user input is turned into messages by the
// backend). Returns false for WM_QUIT.
bool get_message(Message& message);
// Takes a message if one is ready, without waiting. Returns false when none.
bool peek_message(Message& message, bool remove);
void translate_message(const Message& message);
LRESULT dispatch_message(const Message& message);
LRESULT default_window_proc(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);
// Runs get/translate/dispatch until WM_QUIT; returns its exit code.
int run_message_loop();

// ---- Dialogs ----------------------------------------------------------------
// Runs a dialog modally from the named template (or from a template in memory):
// the owner is disabled while it runs, WM_INITDIALOG is sent with `param`, and
// the call returns the result given to end_dialog. -1 when the template is
// unknown, when the dialog was destroyed instead of ended, or when WM_QUIT
// arrived while it ran (the quit is left for the outer loop). A procedure that
// answers 0 to WM_CLOSE gets the command IDCANCEL, as from a Cancel button.
LRESULT dialog_box(std::string_view template_name, HWND owner, WindowProc procedure,
                   LPARAM param = 0);
LRESULT dialog_box_indirect(const DialogTemplate& dialog, HWND owner, WindowProc procedure,
                            LPARAM param = 0);
// Creates a modeless dialog and returns at once (nullptr when the template is unknown).
HWND create_dialog(std::string_view template_name, HWND owner, WindowProc procedure,
                   LPARAM param = 0);
// Ends a modal dialog: its loop returns `result` once the current message is done.
// A modeless dialog is only hidden; its creator destroys it.
void end_dialog(HWND dialog, LRESULT result);
// Handles a message meant for a modeless dialog or one of its controls: Enter
// becomes the command of the default push button (IDOK when there is none;
// nothing while it is disabled), Escape the command IDCANCEL, and anything else
// is dispatched. Returns true when it was for the dialog. Modal loops do the same.
bool is_dialog_message(HWND dialog, const Message& message);

// ---- Dialog controls --------------------------------------------------------
// Controls are child windows addressed by their template id.
HWND dialog_item(HWND dialog, int id);
int control_id(HWND control);

void set_item_text(HWND dialog, int id, std::string_view text);
// Copies at most size-1 characters and a terminating NUL; returns the count copied.
int get_item_text(HWND dialog, int id, char* buffer, int size);
std::string item_text(HWND dialog, int id);
// Shows an unsigned decimal number.
void set_item_unsigned(HWND dialog, int id, unsigned value);
// Reads the text as an unsigned decimal number 0..65535 (leading and trailing
// blanks allowed). Anything else, or a value out of range, is refused: the
// result is 0 and *ok is false.
unsigned get_item_unsigned(HWND dialog, int id, bool* ok);
// Edit selection; end -1 or beyond the text means "to the end".
void select_item_text(HWND dialog, int id, int start, int end);
// The selected characters [*start, *end) of an edit control.
void get_item_selection(HWND dialog, int id, int* start, int* end);
// The longest text the user can type into an edit control (0 = no limit).
void limit_item_text(HWND dialog, int id, int max_chars);

// Check boxes and radio buttons do not change themselves when clicked
// (BS_CHECKBOX, BS_RADIOBUTTON): the procedure calls these.
void check_button(HWND dialog, int id, bool checked);
bool is_button_checked(HWND dialog, int id);
// Checks `checked_id` and clears every other button of first..last.
void check_radio_button(HWND dialog, int first_id, int last_id, int checked_id);

// Scroll bars: the thumb stays where the procedure puts it. Positions are
// 32-bit, so a scroll bar serves any number of records.
void set_scroll_range(HWND dialog, int id, int minimum, int maximum, bool redraw);
void set_scroll_pos(HWND dialog, int id, int position, bool redraw);
int get_scroll_pos(HWND dialog, int id);
void get_scroll_range(HWND dialog, int id, int* minimum, int* maximum);

// List boxes and drop-down lists (a sorted control keeps its items in
// case-insensitive order). Indexes are 0-based; -1 means none.
void list_reset(HWND dialog, int id);
int list_add(HWND dialog, int id, std::string_view text);  // returns the item's index
int list_count(HWND dialog, int id);
std::string list_item(HWND dialog, int id, int index);
int list_selection(HWND dialog, int id);
void list_set_selection(HWND dialog, int id, int index);
// Selects the first item that begins with `prefix` (case-insensitive); returns its index or -1.
int list_select_string(HWND dialog, int id, std::string_view prefix);

// ---- Menus ------------------------------------------------------------------
HMENU load_menu(std::string_view menu_name);
HMENU window_menu(HWND window);
// Sets (not toggles) an item's state: MF_ENABLED, or MF_GRAYED | MF_DISABLED.
void enable_menu_item(HMENU menu, int id, unsigned flags);
// MF_CHECKED or MF_UNCHECKED.
void check_menu_item(HMENU menu, int id, unsigned flags);
// The item's current MF_* flags, or MENU_NO_ITEM when the menu has no such item.
constexpr unsigned MENU_NO_ITEM = 0xFFFFFFFFu;
unsigned menu_item_state(HMENU menu, int id);

// ---- Message boxes and cursors --------------------------------------------------
// Shows a modal message box owned by `owner` and returns the button pressed
// (IDOK, IDCANCEL, IDYES, IDNO). An empty caption shows as "Error".
int message_box(HWND owner, std::string_view text, std::string_view caption, unsigned style);

enum class Cursor { none, arrow, wait };
using HCURSOR = Cursor;
HCURSOR load_wait_cursor();
// Sets the cursor shown over the application; returns the one in force before.
HCURSOR set_cursor(HCURSOR cursor);
// While on, every wait for a lock another program holds on a file
// (platform/file.h) shows the wait cursor, and the cursor before it comes
// back when the wait ends: the user sees why nothing moves.
void show_wait_cursor_during_lock_waits(bool on);

// Whether a key is held down right now (the backend answers).
bool is_key_down(int virtual_key);
