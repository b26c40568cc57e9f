// The records behind window handles, as the window layer keeps them. Backends
// read them to build and refresh what they show; application code never
// includes this header and works through window.h.
//
// Invariants:
//  1. A handle is live (is_window) from create_window / dialog creation until
//     destroy_window. A destroyed record stays in memory, with alive == false,
//     until no message is being delivered, so a loop or procedure holding the
//     handle of a window destroyed under it reads "dead" and never a new window.
//  2. A control's parent is its dialog (or top-level window); a dialog's and a
//     top-level window's parent is its owner, or nullptr.
//  3. children holds the controls in template order, which is the tab order.
//  4. A backend learns of every change through Backend::window_changed; it
//     never writes these records, it calls the entry points of backend_input.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/templates.h"
#include "platform/window.h"

enum class WindowKind { top_level, dialog, control };

// The state the layer owns for a control.
struct ControlState {
    ControlClass control_class = ControlClass::static_text;
    bool checked = false;  // check boxes and radio buttons
    int text_limit = 0;    // edits: most characters the user may type, 0 = no limit
    // Edits: the selected characters [selection_start, selection_end), 0 <= start <= end <= length.
    int selection_start = 0;
    int selection_end = 0;
    // Scroll bars: scroll_pos lies within [min(range), max(range)] whatever order the range is
    // given in.
    int scroll_min = 0;
    int scroll_max = 100;
    int scroll_pos = 0;
    // List boxes and drop-down lists, in display order (sorted controls keep
    // case-insensitive order); selected is -1 or a valid index.
    std::vector<std::string> items;
    int selected = -1;
};

struct MenuItem {
    std::string text;                // "&" marks the mnemonic; empty for a separator
    int id = 0;                      // 0 for popups and separators
    unsigned flags = 0;              // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR
    std::vector<MenuItem> children;  // a popup's items
};

struct Menu {
    std::string name;
    std::vector<MenuItem> items;  // the menu bar's popups
    HWND owner = nullptr;         // the window the menu bar belongs to, nullptr while unattached
};

struct Window {
    WindowKind kind = WindowKind::top_level;
    std::string class_name;          // registered class; "#dialog" for dialogs; for controls see
                                     // control.control_class
    WindowProc procedure = nullptr;  // window or dialog procedure; nullptr for controls
    std::uint32_t style = 0;
    std::string text;  // caption, or the control's text (an icon static: the icon's name)
    HWND parent = nullptr;
    std::vector<HWND> children;
    int id = -1;  // a control's template id

    // Pixels. Top-level windows and dialogs: screen coordinates; frame is the
    // outer rectangle, client the area inside frame, caption and menu bar.
    // Controls: coordinates in the parent's client area, and client == frame.
    Rect frame;
    Rect client;

    bool visible = false;
    bool enabled = true;
    HMENU menu = nullptr;                     // top-level windows: the menu bar
    std::string icon;                         // top-level windows: the class icon's resource name
    std::uint32_t background_rgb = 0xFFFFFF;  // 0x00BBGGRR

    // Dialogs.
    bool modal = false;
    bool ended = false;  // end_dialog was called; a modal loop returns result
    LRESULT result = 0;
    std::string font_name;  // from the template; empty = the system dialog font
    int font_points = 0;

    ControlState control;  // controls only

    // Tooltips over regions of the client area; regions differ from each other.
    struct RegionTooltip {
        Rect region;
        std::string text;
    };
    std::vector<RegionTooltip> tooltips;

    // Painting.
    bool needs_paint = false;    // WM_PAINT is due
    bool erase_pending = false;  // the next begin_paint clears the surface first
    std::vector<DrawOp> surface;

    bool alive = true;
    bool destroying = false;  // destroy_window is under way (WM_DESTROY being sent)
};

// Every live top-level window and dialog, oldest first.
std::vector<HWND> top_level_windows();
// The innermost running modal dialog, or nullptr.
HWND active_modal_dialog();
