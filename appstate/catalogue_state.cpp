/*
 * Defines the catalogue state declared in catalogue_state.h. It starts with no catalogue open,
 * db_path "None", browsing by artist and no album on screen; reselect_first reads the first album
 * of the chosen index.
 */
#include "appstate/catalogue_state.h"

std::int16_t db_is_open = 0;
Relation* db_relation = nullptr;
std::string db_path = "None";
std::string db_caption_name;

std::int16_t index_choice = IX_ARTIST;

AlbumRecord current_album{};
std::int32_t record_count = 0;
std::int32_t record_position = 0;
AlbumOnScreen album_on_screen;

void reselect_first() {
    rel_select(db_relation, index_choice, &current_album, SEL_FIRST, nullptr);
    record_position = 1;
}
