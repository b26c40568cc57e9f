/*
 * Starts the program in a fixed order: 3-D registration and the window class for a first instance,
 * then the main window, the help path, an optional catalogue, and the message loop, whose result
 * is returned.
 */
#include "app/start_up.h"

#include "app/help_path.h"
#include "app/main_window.h"
#include "appstate/shell_state.h"
#include "filedlg/catalogue_commands.h"
#include "platform/system.h"

int albumry_main(HINSTANCE instance, HINSTANCE previous_instance, const char* catalogue_file,
                 int show_state) {
    // A later instance would use the class the first one made known.
    if (previous_instance == 0) {
        ctl3d_register(instance);
        ctl3d_auto_subclass(instance);
        if (!register_main_window_class()) return 0;
    }
    if (create_main_window(instance, show_state) == nullptr) return 0;
    // Found before the message loop starts, so any help command already has a path.
    help_file_path = find_help_file_path();
    // Comes after create_main_window because main_window, the owner passed here, is set there.
    if (catalogue_file != nullptr) open_database_file(main_window, catalogue_file);
    return run_message_loop();
}
