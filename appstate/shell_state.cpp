/*
 * Defines the shell state as the program starts: no window yet, the system's file calls, and the
 * wait cursor for busy spells.
 */
#include "appstate/shell_state.h"

HINSTANCE app_instance = 0;
HWND main_window = nullptr;
std::string help_file_path;
FileAccess* file_access = &system_file_access();
std::int16_t menu_help_mode = 0;

std::uint16_t logo_colour_count = 0;
HPALETTE logo_palette = nullptr;

std::string message_buffer;

HCURSOR busy_cursor = Cursor::wait;
HCURSOR saved_cursor = Cursor::none;
