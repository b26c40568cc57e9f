/*
 * Defines the shared state declared in app/state.h with its start values: no catalogue open,
 * db_path "None", browsing by artist, no filter, and the wait cursor as the busy cursor.
 */
#include "app/state.h"

HINSTANCE app_instance = 0;
HWND main_window = nullptr;
std::string help_file_path;
std::int16_t menu_help_mode = 0;

std::int16_t db_is_open = 0;
Relation* db_relation = nullptr;
std::string db_path = "None";
std::string db_caption_name;

std::int16_t index_choice = INDEX_BY_ARTIST;

AlbumRecord current_album{};
std::int32_t record_count = 0;
std::int32_t record_position = 0;

std::int16_t filter_active = 0;
AlbumRecord find_criteria{};
std::string find_style_name;
std::string find_media_name;

std::int16_t pending_style = 0;
std::int16_t pending_style_set = 0;
std::int16_t pending_media = 0;
std::int16_t pending_media_set = 0;

std::string message_buffer;

HCURSOR busy_cursor = Cursor::wait;
HCURSOR saved_cursor = Cursor::none;

std::string work_file_name;

// rel_select's result is not checked; record_position becomes 1 even if nothing was read.
void reselect_first() {
    rel_select(db_relation, index_choice, &current_album, SEL_FIRST, nullptr);
    record_position = 1;
}
