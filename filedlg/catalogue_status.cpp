#include "filedlg/catalogue_status.h"

#include <cstdio>
#include <string>

#include "appstate/catalogue_state.h"
#include "appstate/shell_state.h"

namespace {

// Characters of the name drawn last; a long one can reach beyond the blanked line.
std::size_t shown_name_length = 0;

// A name longer than this can reach beyond the 27 blanks that clear the name line.
constexpr std::size_t LONGEST_BLANKED_NAME = 12;

void draw_name(HDC dc) {
    text_out(dc, name_x(db_path.size()), NAME_Y, db_path);
    shown_name_length = db_path.size();
}

void draw_count(HDC dc) {
    char count[24];
    std::snprintf(count, sizeof count, "%-4ld", static_cast<long>(record_count));
    message_buffer = count;
    text_out(dc, COUNT_X, COUNT_Y, message_buffer);
}

}  // namespace

void draw_catalogue_status(HDC dc) {
    set_text_color(dc, STATUS_TEXT_COLOUR);
    draw_name(dc);
    draw_count(dc);
}

void show_catalogue_status(HWND window) {
    // The blanks below clear a name of up to 12 characters; after a longer one
    // the whole picture is painted again so that none of it stays behind.
    if (shown_name_length > LONGEST_BLANKED_NAME) {
        invalidate_window(window, true);
        update_window(window);
    }
    HDC dc = get_dc(window);
    set_bk_mode(dc, OPAQUE);
    set_bk_color(dc, STATUS_BACKGROUND);
    set_text_color(dc, STATUS_TEXT_COLOUR);
    text_out(dc, 390, NAME_Y, std::string(27, ' '));
    draw_name(dc);
    text_out(dc, COUNT_X, COUNT_Y, std::string(6, ' '));
    draw_count(dc);
    release_dc(window, dc);
}
