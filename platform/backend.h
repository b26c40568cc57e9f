// What the window layer asks of the backend that shows it. Exactly one backend
// library is linked into a program and defines active_backend(): the Qt one in
// the albumry program, the headless one in most tests.
//
// The layer owns all state; the backend mirrors it on screen and turns the
// user's input into calls of platform/backend_input.h, exactly as a user's
// action would. platform/window_record.h holds what the backend reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

class PrinterDevices;

// Which part of a window's state changed, so a backend can update only that.
enum class WindowChange {
    text,        // caption or control text
    enabled,     // enable_window
    visibility,  // show_window
    focus,       // set_focus
    control,     // check, selection, scroll range/position, list items
    surface,     // something was drawn on the window's surface
    menu,        // an item's state changed
};

struct HelpRequest {
    std::string file;  // the help file asked for
    // HELP_CONTEXT, HELP_KEY, HELP_INDEX, HELP_QUIT; 0 for a topic the user
    // reached in the help window (a link, Back or Forward).
    unsigned command = 0;
    std::string topic;  // the anchor to show ("" for the top of the document)
    std::string title;  // the topic's title
    std::string html;   // the help document, for the backend to show
    // Whether there is a topic to go back or forward to (help_went_back and
    // help_went_forward of platform/backend_input.h).
    bool can_go_back = false;
    bool can_go_forward = false;
};

// The toolkit a backend shows windows with, for the About box.
struct ToolkitVersion {
    std::string name;     // "Qt"
    std::string version;  // "6.4.2"
};

class Backend {
  public:
    virtual ~Backend() = default;

    // A top-level window, dialog or control. A dialog is announced before its
    // controls (in template order) and before WM_INITDIALOG; it becomes visible
    // (window_changed(visibility)) only after WM_INITDIALOG has set its controls.
    virtual void window_created(HWND window) = 0;
    // Sent after WM_DESTROY, children first; the handle must not be used afterwards.
    virtual void window_destroyed(HWND window) = 0;
    virtual void window_changed(HWND window, WindowChange change) = 0;
    // update_window asks for the window to be shown as it is now, before the
    // caller goes on without returning to a loop (progress dialogs).
    virtual void show_now(HWND /*window*/) {}

    // Lets the user act: waits (when `wait`) until some input has been turned
    // into messages, or returns at once when none is pending and not waiting.
    // A modal loop calls this whenever its queue is empty.
    virtual void process_input(bool wait) = 0;

    // Shows a modal message box and returns the answer (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int message_box(HWND owner, std::string_view text, std::string_view caption,
                            unsigned style) = 0;
    virtual void set_cursor(Cursor cursor) = 0;
    virtual bool is_key_down(int virtual_key) = 0;
    // Shows a help topic; a request with command HELP_QUIT closes the help window.
    virtual void show_help(const HelpRequest& request) = 0;

    // The dialog font's average character width and height in pixels; dialog
    // units convert as x * width / 4 and y * height / 8.
    virtual int dialog_font_char_width() = 0;
    virtual int dialog_font_char_height() = 0;

    // The width of `text` and the height of a line, in pixels of the font a
    // window's surface shows text in.
    virtual int text_width(std::string_view text) = 0;
    virtual int line_height() = 0;

    virtual ToolkitVersion toolkit_version() = 0;

    // The printers this backend drives (platform/printer_devices.h); nullptr
    // when it drives none, and then nothing can be printed.
    virtual PrinterDevices* printer_devices() { return nullptr; }
};

Backend& active_backend();
