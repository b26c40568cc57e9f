/*
 * Defines the find and query state: no filter in force, blank criteria and names, and nothing
 * pending.
 */
#include "appstate/query_state.h"

std::int16_t filter_active = 0;
AlbumRecord find_criteria{};
std::string find_style_name;
std::string find_media_name;

std::int16_t pending_style = 0;
std::int16_t pending_style_set = 0;
std::int16_t pending_media = 0;
std::int16_t pending_media_set = 0;
