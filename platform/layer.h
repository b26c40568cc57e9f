// Internals shared by the window layer's own sources (platform/*.cpp): record
// lookup, delivery, the queue and the hooks between windows, dialogs, menus and
// drawing. Neither backends nor application code include this header.
#pragma once

#include <memory>
#include <string_view>

#include "platform/backend.h"
#include "platform/window_record.h"

namespace layer {

// The record of a live window, or nullptr (a null, destroyed or unknown handle).
Window* live(HWND window);
// Takes ownership of a new record, makes it live and tells the backend.
HWND adopt(std::unique_ptr<Window> record);
// Frees destroyed records once no message is being delivered (invariant 1 of window_record.h).
void collect_destroyed();

// Calls the window's procedure (or the default handling of its kind).
// Counts as a delivery for collect_destroyed.
LRESULT deliver(HWND window, unsigned message, WPARAM wparam, LPARAM lparam);
// The default handling of a dialog after its procedure answered 0.
LRESULT default_dialog_handling(HWND dialog, unsigned message, WPARAM wparam, LPARAM lparam);

// The next message to handle: posted messages first, then WM_QUIT when one is
// pending, then WM_PAINT for a window that needs painting. false when none.
bool take_message(Message& message, bool remove);
// Removes the first posted message for `window` with this message and wparam.
bool remove_posted(HWND window, unsigned message, WPARAM wparam);
// Forgets posted messages for a window that is going away.
void drop_posted_for(HWND window);
void clear_queue();

void notify(HWND window, WindowChange change);

// Frame sizes of the desktop this layer imitates, in pixels.
constexpr int THICK_FRAME = 4;  // WS_THICKFRAME or DS_MODALFRAME
constexpr int THIN_FRAME = 1;   // WS_BORDER alone
constexpr int CAPTION_HEIGHT = 20;
constexpr int MENU_BAR_HEIGHT = 18;
// The client area a frame leaves, and the frame around a client area.
Rect client_inside(std::uint32_t style, bool has_menu, const Rect& frame);
Rect frame_around(std::uint32_t style, bool has_menu, const Rect& client);

// Menus: a menu is owned by the window it is attached to and dies with it.
void destroy_menu(HMENU menu);
void reset_menus();
// Dialogs: the stack of running modal dialogs.
void reset_dialogs();
void reset_cursor();
void reset_classes();
// Help: forgets the topics the help window went through.
void reset_help();

// Upper-case ASCII copy, for names compared without regard to case.
std::string upper(std::string_view text);

}  // namespace layer
