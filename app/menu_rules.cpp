/*
 * Sets menu items enabled or grayed from db_is_open on each WM_INITMENU of the menu bar. It also
 * moves the index check mark and records index_choice for the index commands.
 */
#include "app/menu_rules.h"

#include "app/main_window_commands.h"
#include "appstate/catalogue_state.h"

namespace {

constexpr int NEEDS_OPEN_CATALOGUE[] = {CMD_QUERY,         CMD_EXPORT,     CMD_IMPORT,
                                        CMD_EXPORT_CSV,    CMD_IMPORT_CSV, CMD_CLOSE,
                                        CMD_SETUP_PRINTER, CMD_PRINT};
constexpr int NEEDS_NO_CATALOGUE[] = {CMD_OPEN, CMD_CREATE, CMD_BLAST};

// Grayed for the look and disabled so the item cannot be chosen.
constexpr unsigned UNAVAILABLE = MF_GRAYED | MF_DISABLED;

}  // namespace

void apply_availability_rules(HMENU menu) {
    // Only the value 1 counts as open.
    const bool open = db_is_open == 1;
    for (int id : NEEDS_OPEN_CATALOGUE) enable_menu_item(menu, id, open ? MF_ENABLED : UNAVAILABLE);
    for (int id : NEEDS_NO_CATALOGUE) enable_menu_item(menu, id, open ? UNAVAILABLE : MF_ENABLED);
}

void switch_index(HWND window, std::int16_t index) {
    HMENU menu = window_menu(window);
    const bool by_artist = index == IX_ARTIST;
    check_menu_item(menu, CMD_INDEX_BY_ARTIST, by_artist ? MF_CHECKED : MF_UNCHECKED);
    check_menu_item(menu, CMD_INDEX_BY_TITLE, by_artist ? MF_UNCHECKED : MF_CHECKED);
    index_choice = index;
    // reselect_first requires an open relation; without one, only the check mark and index_choice
    // change.
    if (db_is_open == 1) reselect_first();
}
