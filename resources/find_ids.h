// The controls of the find dialog (template FIND), by id.
#pragma once

// Ids run from 301 to 347 with gaps; the order of the FIND template, not the order of these ids,
// sets the tab order.
constexpr int FIND_TITLE = 301;
constexpr int FIND_TITLE_LABEL = 302;
constexpr int FIND_ARTIST_LABEL = 303;
constexpr int FIND_ARTIST = 304;
constexpr int FIND_LABEL = 305;
constexpr int FIND_REFERENCE = 306;
constexpr int FIND_LABEL_LABEL = 307;
constexpr int FIND_REFERENCE_LABEL = 308;
constexpr int FIND_DATE = 309;
constexpr int FIND_DATE_LABEL = 310;
constexpr int FIND_FIND = 312;
constexpr int FIND_CANCEL = 315;
constexpr int FIND_STYLE_GROUP = 316;
constexpr int FIND_MEDIA_GROUP = 330;
constexpr int FIND_COMMENTS = 339;
constexpr int FIND_COMMENTS_LABEL = 340;
constexpr int FIND_TRACKS = 341;
constexpr int FIND_TRACKS_LABEL = 342;
constexpr int FIND_HEADING = 343;
// The two combo boxes take the highest ids, though the template places each one after its group
// box.
constexpr int FIND_MEDIA_LIST = 346;
constexpr int FIND_STYLE_LIST = 347;
