// What the query and find dialogs keep between showings: the find criteria
// and the style and media clicked but not yet stored. Alive for the run.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/album.h"

// The find dialog's criteria and whether they are in force.
extern std::int16_t filter_active;
extern AlbumRecord find_criteria;
extern std::string find_style_name;
extern std::string find_media_name;

// A style box or media button clicked in the query dialog and not yet used by
// Add or Update.
extern std::int16_t pending_style;
extern std::int16_t pending_style_set;
extern std::int16_t pending_media;
extern std::int16_t pending_media_set;
