// The codes the query dialog's style boxes and media buttons stand for; the
// controls' ids are in resources/query_ids.h.
#pragma once

#include <array>
#include <cstdint>

#include "resources/query_ids.h"

// "Other": shown for every media code without a button of its own; a click on
// it chooses nothing.
constexpr int OTHER_MEDIA_BUTTON = MEDIA_OTHER;

struct CodedButton {
    int id;
    std::int16_t code;
};

constexpr std::array<CodedButton, 12> STYLE_BOXES{{
    {STYLE_ROCK, 1},
    {STYLE_POP, 2},
    {STYLE_SHOW, 3},
    {STYLE_JAZZ, 4},
    {STYLE_COUNTRY, 6},
    {STYLE_FOLK, 7},
    {STYLE_CLASSICAL, 8},
    {STYLE_RAP, 9},
    {STYLE_R_AND_B, 12},
    {STYLE_KIDS, 13},
    {STYLE_COMEDY, 14},
    {STYLE_WORD, 15},
}};

constexpr std::array<CodedButton, 5> MEDIA_BUTTONS{{
    {MEDIA_EP, 2},
    {MEDIA_LP, 3},
    {MEDIA_CD, 6},
    {MEDIA_CASS, 7},
    {MEDIA_R_R, 8},
}};
