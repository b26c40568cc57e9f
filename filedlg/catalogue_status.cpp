/*
 * Draws the catalogue name and album count into their own cells of the main window's panel. The
 * paint path keeps the DC's background mode, while show_catalogue_status takes its own DC, sets an
 * opaque grey background and fills each cell before drawing, then releases the DC.
 */
#include "filedlg/catalogue_status.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"
#include "platform/text_encoding.h"

namespace {

// The name where name_x puts it, moved just enough to keep inside the panel.
void draw_name(HWND window, HDC dc) {
    const std::string shown = elide_text_middle(db_path, PANEL_TEXT_RIGHT - PANEL_TEXT_LEFT);
    // Example: a 10-character name gives name_x 402; at 100 pixels wide the bounds are 372 and
    // 436, so 402 stands. The max keeps the upper bound from dropping below 372.
    const int x =
        std::clamp(name_x(character_count(shown)), PANEL_TEXT_LEFT,
                   std::max(PANEL_TEXT_LEFT, PANEL_TEXT_RIGHT - window_text_width(shown)));
    text_out(dc, x, NAME_Y, shown);
    set_region_tooltip(window, name_cell(), shown == db_path ? std::string() : db_path);
}

void draw_count(HDC dc) {
    char count[24];
    std::snprintf(count, sizeof count, "%-4ld", static_cast<long>(record_count));
    message_buffer = count;
    text_out(dc, COUNT_X, COUNT_Y, message_buffer);
}

}  // namespace

Rect name_cell() {
    return Rect{PANEL_TEXT_LEFT, NAME_Y, PANEL_TEXT_RIGHT, NAME_Y + window_line_height()};
}

Rect count_cell() {
    return Rect{COUNT_X, COUNT_Y, PANEL_TEXT_RIGHT, COUNT_Y + window_line_height()};
}

void draw_catalogue_status(HWND window, HDC dc) {
    set_text_color(dc, STATUS_TEXT_COLOUR);
    draw_name(window, dc);
    draw_count(dc);
}

void show_catalogue_status(HWND window) {
    HDC dc = get_dc(window);
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, STATUS_BACKGROUND);
    set_text_color(dc, STATUS_TEXT_COLOUR);
    fill_rect(dc, name_cell(), STATUS_BACKGROUND);
    draw_name(window, dc);
    fill_rect(dc, count_cell(), STATUS_BACKGROUND);
    draw_count(dc);
    release_dc(window, dc);
}
