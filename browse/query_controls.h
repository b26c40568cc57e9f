// Control ids of the query dialog (template SEARCH) and the codes its style
// boxes and media buttons stand for.
#pragma once

#include <array>
#include <cstdint>

constexpr int QUERY_TITLE = 701;
constexpr int QUERY_ARTIST = 704;
constexpr int QUERY_LABEL = 705;
constexpr int QUERY_REFERENCE = 706;
constexpr int QUERY_DATE = 709;
constexpr int QUERY_COMMENTS = 739;
constexpr int QUERY_TRACKS = 741;
constexpr int QUERY_SCROLL_BAR = 738;

constexpr int QUERY_FIND = 712;
constexpr int QUERY_ADD = 713;
constexpr int QUERY_UPDATE = 714;
constexpr int QUERY_SUSPEND = 715;
constexpr int QUERY_DELETE = 737;

// The style boxes are the ids 718..729 and the media buttons 731..736; the
// dialog marks exactly one of each range itself.
constexpr int FIRST_STYLE_BOX = 718;
constexpr int LAST_STYLE_BOX = 729;
constexpr int FIRST_MEDIA_BUTTON = 731;
constexpr int LAST_MEDIA_BUTTON = 736;
// "Other": shown for every media code without a button of its own; a click on
// it chooses nothing.
constexpr int OTHER_MEDIA_BUTTON = 736;

struct CodedButton {
    int id;
    std::int16_t code;
};

constexpr std::array<CodedButton, 12> STYLE_BOXES{{
    {718, 1},   // Rock
    {727, 2},   // Pop
    {725, 3},   // Show
    {721, 4},   // Jazz
    {723, 6},   // Country
    {720, 7},   // Folk
    {724, 8},   // Classical
    {722, 9},   // Rap
    {719, 12},  // R and B
    {726, 13},  // Kids
    {728, 14},  // Comedy
    {729, 15},  // Word
}};

constexpr std::array<CodedButton, 5> MEDIA_BUTTONS{{
    {733, 2},  // EP
    {735, 3},  // LP
    {731, 6},  // CD
    {732, 7},  // Cass
    {734, 8},  // R-R
}};
