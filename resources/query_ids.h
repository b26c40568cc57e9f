// The controls of the query dialog (template SEARCH), by id.
#pragma once

// The album's boxes and their labels.
constexpr int QUERY_TITLE = 701;
constexpr int QUERY_TITLE_LABEL = 702;
constexpr int QUERY_ARTIST_LABEL = 703;
constexpr int QUERY_ARTIST = 704;
constexpr int QUERY_LABEL = 705;
constexpr int QUERY_REFERENCE = 706;
constexpr int QUERY_LABEL_LABEL = 707;
constexpr int QUERY_REFERENCE_LABEL = 708;
constexpr int QUERY_DATE = 709;
constexpr int QUERY_DATE_LABEL = 710;
// The comments box, the tracks box and the heading take 739..743, after QUERY_DELETE, instead of
// following the date box, so ids here are not grouped by number.
constexpr int QUERY_COMMENTS = 739;
constexpr int QUERY_COMMENTS_LABEL = 740;
constexpr int QUERY_TRACKS = 741;
constexpr int QUERY_TRACKS_LABEL = 742;
constexpr int QUERY_HEADING = 743;

// The commands.
constexpr int QUERY_FIND = 712;
constexpr int QUERY_ADD = 713;
constexpr int QUERY_UPDATE = 714;
constexpr int QUERY_SUSPEND = 715;
constexpr int QUERY_DELETE = 737;
constexpr int QUERY_SCROLL_BAR = 738;

// The style boxes, 718..729, in the group box 716.
constexpr int QUERY_STYLE_GROUP = 716;
constexpr int STYLE_ROCK = 718;
constexpr int STYLE_R_AND_B = 719;
constexpr int STYLE_FOLK = 720;
constexpr int STYLE_JAZZ = 721;
constexpr int STYLE_RAP = 722;
constexpr int STYLE_COUNTRY = 723;
constexpr int STYLE_CLASSICAL = 724;
constexpr int STYLE_SHOW = 725;
constexpr int STYLE_KIDS = 726;
constexpr int STYLE_POP = 727;
constexpr int STYLE_COMEDY = 728;
constexpr int STYLE_WORD = 729;
// These bound an inclusive range, so a loop from first to last reaches all twelve style boxes only
// while 718..729 stay consecutive; a new style needs an id inside the range and a moved bound.
constexpr int FIRST_STYLE_BOX = STYLE_ROCK;
constexpr int LAST_STYLE_BOX = STYLE_WORD;

// The media buttons, 731..736, in the group box 730.
constexpr int QUERY_MEDIA_GROUP = 730;
constexpr int MEDIA_CD = 731;
constexpr int MEDIA_CASS = 732;
constexpr int MEDIA_EP = 733;
constexpr int MEDIA_R_R = 734;
constexpr int MEDIA_LP = 735;
constexpr int MEDIA_OTHER = 736;
// The same holds for the six media buttons, 731..736, between these two bounds.
constexpr int FIRST_MEDIA_BUTTON = MEDIA_CD;
constexpr int LAST_MEDIA_BUTTON = MEDIA_OTHER;
