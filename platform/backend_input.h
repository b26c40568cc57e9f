// What a backend calls when the user acts. Each entry point changes the
// layer's state the way the user's action would and sends or posts the
// messages a procedure expects, so the Qt backend and the headless driver
// produce identical message traffic. None of them checks that the control is
// visible or enabled: a backend only reports what the user could do.
#pragma once

#include <string_view>

#include "platform/window.h"

// ---- Controls -------------------------------------------------------------------
// A click on a button. BS_AUTOCHECKBOX toggles and BS_AUTORADIOBUTTON checks
// itself (clearing the other automatic radio buttons of its group) before the
// parent gets WM_COMMAND(id, BN_CLICKED); BS_CHECKBOX and BS_RADIOBUTTON do not
// change. Group boxes and statics send nothing.
void user_clicked(HWND control);
// The user's edit replaced the text (cut to the control's limit; line breaks
// dropped unless ES_MULTILINE); the caret goes to the end; the parent gets
// WM_COMMAND(id, EN_CHANGE).
void user_typed(HWND control, std::string_view text);
// The user moved the selection of an edit; no notification.
void user_selected_text(HWND control, int start, int end);
// The user picked list entry `index`: the selection moves, then the parent gets
// LBN_SELCHANGE (list boxes with LBS_NOTIFY) or CBN_SELCHANGE (drop-down lists).
void user_selected_item(HWND control, int index);
// A double click on entry `index` of a list box: its first click selects
// (as user_selected_item), then the parent gets LBN_DBLCLK (with LBS_NOTIFY).
void user_double_clicked_item(HWND control, int index);
// The user worked a scroll bar: the parent gets WM_VSCROLL(sb_code,
// thumb_position). The thumb does not move: the procedure places it.
void user_scrolled(HWND control, int sb_code, int thumb_position);
// A key went down over `window` (a control, dialog or top-level window): posts
// WM_KEYDOWN(virtual_key) to it. Dialog loops and is_dialog_message turn Enter
// and Escape into commands for the dialog.
void user_pressed_key(HWND window, int virtual_key);
// The close box of a top-level window or dialog: sends WM_CLOSE.
void user_closed(HWND window);
// The user moved the keyboard focus (no message; focused_window() follows).
void user_focused(HWND window);

// ---- Menus ----------------------------------------------------------------------------
// The menu protocol, between the backend's open menu and the layer:
//   menu_opened            the user opened the menu bar: WM_INITMENU(menu) to the window
//   menu_item_highlighted  the item under the pointer or keyboard (0: none or a popup)
//   menu_idle              the open menu waits for the user (a backend calls it at least
//                          when F1 goes down, with is_key_down(VK_F1) answering true)
//   menu_item_chosen       the user chose an item: the menu closes, and WM_COMMAND(id)
//                          is sent when the item is enabled
//   menu_closed            the menu closed without a choice
void menu_opened(HWND window);
void menu_item_highlighted(HWND window, int id);
// Sends WM_ENTERIDLE(MSGF_MENU) to the window. A WM_KEYDOWN(VK_RETURN) that the
// window posted to itself meanwhile is taken from the queue, as the open menu
// would take it, and chooses the highlighted item. Returns that item's id when it
// is enabled: the backend then closes its menu and calls menu_item_chosen with it.
// Returns 0 when nothing was chosen (no Enter; or the highlighted item is grayed or
// disabled, so Enter does nothing and the menu stays open).
int menu_idle(HWND window);
void menu_item_chosen(HWND window, int id);
void menu_closed(HWND window);
// Whether a menu of the window is open (between menu_opened and chosen/closed).
bool menu_is_open(HWND window);

// ---- The help window ----------------------------------------------------------------
// The help window keeps the topics it showed since it opened, as a browser
// keeps pages: each help request and each link followed adds one after the
// topic shown (dropping those that Back had left behind); Back and Forward
// move through them and show that topic again, with its title.
//
// A link in the shown document to `target`, "#ANCHOR": shows that topic.
// false when the target names no anchor of the document (a link out of the
// help file is the backend's to open).
bool help_link_followed(std::string_view target);
// false when there is no topic before (after) the one shown.
bool help_went_back();
bool help_went_forward();

// ---- The whole layer --------------------------------------------------------------------
// Destroys every window (WM_DESTROY is sent as usual), empties the message queue,
// forgets window classes and menus, and returns focus, cursor and menu state to
// the start: the state a fresh process starts from. For test drivers.
void reset_window_layer();
