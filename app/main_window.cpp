/*
 * Registers the main window's class with MAINWNDPROC, creates and shows the window, and dispatches
 * its messages. Creation records app_instance and then main_window. The procedure loads the logo
 * and palette on WM_CREATE and frees them on WM_DESTROY. WM_COMMAND goes to run_command, or to
 * menu_help while menu_help_mode is set by the F1 idle check.
 */
#include "app/main_window.h"

#include "app/main_window_commands.h"
#include "app/main_window_paint.h"
#include "app/menu_help.h"
#include "app/menu_rules.h"
#include "appstate/shell_state.h"
#include "filedlg/catalogue_commands.h"
#include "platform/system.h"

namespace {

constexpr const char* CLASS_NAME = "AYWClass";

}  // namespace

bool register_main_window_class() {
    WindowClass window_class;
    window_class.name = CLASS_NAME;
    window_class.procedure = MAINWNDPROC;
    window_class.icon = "AYIcon";
    window_class.menu_name = "AYMenu";
    // White, as 0xRRGGBB.
    window_class.background_rgb = 0xFFFFFF;
    return register_window_class(window_class);
}

HWND create_main_window(HINSTANCE instance, int show_state) {
    app_instance = instance;
    // main_window is set only after this returns, so during WM_CREATE it still holds its earlier
    // value.
    HWND window =
        create_window(CLASS_NAME, "Albumry - Record Collection Database", WS_OVERLAPPEDWINDOW,
                      CW_USEDEFAULT, CW_USEDEFAULT, 552, 415, nullptr, nullptr);
    if (window == nullptr) return nullptr;
    main_window = window;
    show_window(window, show_state);
    update_window(window);
    return window;
}

LRESULT MAINWNDPROC(HWND window, unsigned message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CREATE:
            load_logo(window);
            // Another program's change of the catalogue can hold any command up.
            show_wait_cursor_during_lock_waits(true);
            return 0;
        case WM_DESTROY:
            show_wait_cursor_during_lock_waits(false);
            release_logo();
            // Pairs with the ctl3d_register done for a first instance in albumry_main.
            ctl3d_unregister(app_instance);
            post_quit_message(0);
            return 0;
        case WM_PAINT:
            paint_main_window(window);
            return 0;
        case WM_SYSCOLORCHANGE:
            ctl3d_color_change();
            return 0;
        case WM_INITMENU:
            // WM_INITMENU also comes for the system menu. Only the window's own menu bar gets the
            // rules, reapplied each time it opens so the items follow db_is_open.
            if (reinterpret_cast<HMENU>(wparam) == window_menu(window)) {
                apply_availability_rules(window_menu(window));
            }
            return 0;
        case WM_ENTERIDLE:
            // F1 over a highlighted item: Enter chooses it, and the command that
            // follows shows its help instead of running.
            if (wparam == MSGF_MENU && is_key_down(VK_F1)) {
                // Read by the WM_COMMAND case below, which hands the command to menu_help.
                menu_help_mode = 1;
                post_message(window, WM_KEYDOWN, VK_RETURN, 0);
            }
            return 0;
        case WM_CLOSE:
            // Closing from the title bar gives the open catalogue's user back, as Exit does.
            close_database_at_exit(window);
            destroy_window(window);
            return 0;
        case WM_COMMAND:
            // menu_help clears the mode itself, so only this one command is diverted.
            if (menu_help_mode) return menu_help(window, wparam, lparam);
            run_command(window, static_cast<int>(wparam));
            return 0;
        default:
            return default_window_proc(window, message, wparam, lparam);
    }
}
