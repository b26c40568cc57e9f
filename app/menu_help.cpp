/*
 * Maps menu item ids to help context numbers and handles WM_COMMAND while menu_help_mode is set. A
 * known id shows its topic. Any other id gets a notice and goes to the default procedure instead
 * of run_command, so the command does not run. Both paths clear menu_help_mode.
 */
#include "app/menu_help.h"

#include "app/help_request.h"
#include "app/main_window_commands.h"
#include "appstate/shell_state.h"
#include "platform/system.h"

namespace {

struct HelpContext {
    int command_id;
    int context;
};

// Ids missing here, such as the Help popup's own items, get 0, which no entry uses.
constexpr HelpContext HELP_CONTEXTS[] = {
    {CMD_ABOUT, 1951},          {CMD_EXIT, 1952},       {CMD_OPEN, 1953},
    {CMD_EXPORT, 1954},         {CMD_IMPORT, 1955},     {CMD_CLOSE, 1956},
    {CMD_CREATE, 1957},         {CMD_QUERY, 1958},      {CMD_SETUP_PRINTER, 1960},
    {CMD_PRINT, 1960},          {CMD_BLAST, 1961},      {CMD_INDEX_BY_ARTIST, 1962},
    {CMD_INDEX_BY_TITLE, 1963}, {CMD_EXPORT_CSV, 1964}, {CMD_IMPORT_CSV, 1964},
};

}  // namespace

int menu_help_context(int command_id) {
    // Linear scan; each command id appears once, so the first match is the only one.
    for (const HelpContext& entry : HELP_CONTEXTS) {
        if (entry.command_id == command_id) return entry.context;
    }
    return 0;
}

LRESULT menu_help(HWND window, WPARAM wparam, LPARAM lparam) {
    const int context = menu_help_context(static_cast<int>(wparam));
    if (context != 0) {
        menu_help_mode = 0;
        request_help(window, help_file_path, HELP_CONTEXT, static_cast<std::uintptr_t>(context));
        return 0;
    }
    message_box(window, "Help not available for menu item!", "Albumry Help", MB_OK);
    menu_help_mode = 0;
    // The command goes to the default procedure, not run_command, so it does not run.
    return default_window_proc(window, WM_COMMAND, wparam, lparam);
}
