// SEARCH (the query dialog) and FIND (the find dialog): one album's fields on
// the left, style and media on the right. Controls are in tab order.
#include "platform/messages.h"
#include "resources/control_styles.h"
#include "resources/find_ids.h"
#include "resources/query_ids.h"
#include "resources/resource_parts.h"

namespace {

using namespace control_style;

// Both dialogs share this style, so either is visible as soon as it is created, with a caption and
// a system menu to close it.
constexpr std::uint32_t QUERY_DIALOG_STYLE =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_LOCALEDIT;
// For the comments box only: several lines, scrolling down by itself as text passes its bottom
// edge.
constexpr std::uint32_t COMMENTS_EDIT = EDIT | ES_MULTILINE | ES_AUTOVSCROLL;
// The find dialog's two lists are tab stops, so that the keyboard reaches them.
constexpr std::uint32_t DROP_DOWN_LIST =
    CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL;

constexpr auto EDIT_BOX = ControlClass::edit;
constexpr auto TEXT = ControlClass::static_text;
constexpr auto BUTTON = ControlClass::button;

}  // namespace

// The check boxes and radio buttons are not automatic (BS_CHECKBOX, BS_RADIOBUTTON): a click only
// notifies the dialog procedure, which must set or clear each check itself.
DialogTemplate make_search_template() {
    DialogTemplate dialog;
    dialog.name = "SEARCH";
    dialog.style = QUERY_DIALOG_STYLE;
    dialog.x = 20;
    dialog.y = 19;
    // Same size as FIND. Fields on the left from x 31 to 154, the scroll bar at 156 beside them,
    // the style and media groups from x 169, and the buttons along the bottom at y 135.
    dialog.width = 266;
    dialog.height = 158;
    // The shell replaces this with the open catalogue's name before showing it.
    dialog.caption = "Open Database - xxxxxxxx.xxx";
    // Labels, group boxes and the scroll bar have no tab stop, so Tab visits title, artist, label,
    // reference and date, then the five buttons, the twelve style boxes, the six media buttons,
    // and then comments and tracks, in list order rather than screen order.
    dialog.controls = {
        {QUERY_TITLE, EDIT_BOX, "", 31, 22, 123, 12, EDIT},
        {QUERY_TITLE_LABEL, TEXT, "Title:", 3, 24, 27, 8, RIGHT_TEXT},
        {QUERY_ARTIST_LABEL, TEXT, "Artist:", 3, 38, 27, 8, RIGHT_TEXT},
        {QUERY_ARTIST, EDIT_BOX, "", 31, 36, 123, 12, EDIT},
        {QUERY_LABEL, EDIT_BOX, "", 31, 50, 70, 12, EDIT},
        {QUERY_REFERENCE, EDIT_BOX, "", 104, 64, 50, 13, EDIT},
        {QUERY_LABEL_LABEL, TEXT, "Label:", 3, 52, 27, 8, RIGHT_TEXT},
        {QUERY_REFERENCE_LABEL, TEXT, "Reference:", 63, 66, 38, 8, RIGHT_TEXT},
        {QUERY_DATE, EDIT_BOX, "", 31, 64, 32, 12, EDIT},
        {QUERY_DATE_LABEL, TEXT, "Date:", 3, 66, 27, 8, RIGHT_TEXT},
        {QUERY_FIND, BUTTON, "Find", 5, 135, 26, 14, PUSH_BUTTON},
        {QUERY_ADD, BUTTON, "Add", 34, 135, 24, 14, PUSH_BUTTON},
        {QUERY_UPDATE, BUTTON, " Update", 60, 135, 30, 14, PUSH_BUTTON},
        {QUERY_DELETE, BUTTON, "Delete", 92, 135, 26, 14, PUSH_BUTTON},
        {QUERY_SUSPEND, BUTTON, "Suspend", 120, 135, 32, 14, PUSH_BUTTON},
        {QUERY_SCROLL_BAR, ControlClass::scroll_bar, "", 156, 21, 11, 129, CHILD | SBS_VERT},
        {QUERY_STYLE_GROUP, BUTTON, "Musical Style", 169, 19, 92, 92, GROUP_BOX},
        {STYLE_ROCK, BUTTON, "Rock", 173, 31, 28, 12, CHECK_BOX},
        {STYLE_R_AND_B, BUTTON, "R and B", 220, 31, 38, 12, CHECK_BOX},
        {STYLE_FOLK, BUTTON, "Folk", 173, 43, 28, 12, CHECK_BOX},
        {STYLE_JAZZ, BUTTON, "Jazz", 220, 43, 28, 12, CHECK_BOX},
        {STYLE_COUNTRY, BUTTON, "Country", 173, 55, 42, 12, CHECK_BOX},
        {STYLE_SHOW, BUTTON, "Show", 220, 55, 28, 12, CHECK_BOX},
        {STYLE_CLASSICAL, BUTTON, "Classical", 173, 67, 44, 12, CHECK_BOX},
        {STYLE_KIDS, BUTTON, "Kids", 220, 67, 28, 12, CHECK_BOX},
        {STYLE_POP, BUTTON, "Pop", 173, 80, 28, 12, CHECK_BOX},
        {STYLE_COMEDY, BUTTON, "Comedy", 220, 80, 35, 12, CHECK_BOX},
        {STYLE_WORD, BUTTON, "Word", 173, 93, 28, 12, CHECK_BOX},
        {STYLE_RAP, BUTTON, "Rap", 220, 93, 28, 12, CHECK_BOX},
        {QUERY_MEDIA_GROUP, BUTTON, "Media", 169, 111, 92, 39, GROUP_BOX},
        {MEDIA_CD, BUTTON, "CD", 171, 122, 28, 12, RADIO_BUTTON},
        {MEDIA_CASS, BUTTON, "Cass", 201, 122, 28, 12, RADIO_BUTTON},
        {MEDIA_R_R, BUTTON, "R-R", 230, 122, 28, 12, RADIO_BUTTON},
        {MEDIA_OTHER, BUTTON, "Other", 171, 134, 28, 12, RADIO_BUTTON},
        {MEDIA_EP, BUTTON, "EP", 201, 134, 28, 12, RADIO_BUTTON},
        {MEDIA_LP, BUTTON, "LP", 230, 134, 26, 12, RADIO_BUTTON},
        {QUERY_COMMENTS_LABEL, TEXT, "Comments:", 3, 80, 40, 8, LEFT_TEXT},
        {QUERY_COMMENTS, EDIT_BOX, "", 31, 89, 123, 41, COMMENTS_EDIT},
        {QUERY_TRACKS_LABEL, TEXT, "Tracks:", 105, 52, 23, 8, LEFT_TEXT},
        {QUERY_TRACKS, EDIT_BOX, "", 129, 50, 25, 12, EDIT | ES_RIGHT},
        {QUERY_HEADING, TEXT, "Database Display", 69, 6, 132, 10, CENTRED_TEXT},
    };
    return dialog;
}

// Keeps the query dialog's field layout but chooses style and media from two sorted drop-down
// lists instead of check boxes and radio buttons.
DialogTemplate make_find_template() {
    DialogTemplate dialog;
    dialog.name = "FIND";
    dialog.style = QUERY_DIALOG_STYLE;
    // An x of -1 and a y of 2 place it further up and to the left than SEARCH at 20,19.
    dialog.x = -1;
    dialog.y = 2;
    // The fields keep SEARCH's places, except that the comments box sits one unit right and one
    // down and the reference box is one unit taller; the tracks box has no ES_RIGHT.
    dialog.width = 266;
    dialog.height = 158;
    dialog.caption = "Search DataBase For Match";
    // For a drop-down list the template height covers the dropped list, so 51 and 55 leave room
    // for several entries below the closed box; CBS_SORT keeps the entries in alphabetical order
    // whatever order they are added in.
    dialog.controls = {
        {FIND_TITLE, EDIT_BOX, "", 31, 22, 123, 12, EDIT},
        {FIND_TITLE_LABEL, TEXT, "Title:", 3, 24, 27, 8, RIGHT_TEXT},
        {FIND_ARTIST_LABEL, TEXT, "Artist:", 3, 38, 27, 8, RIGHT_TEXT},
        {FIND_ARTIST, EDIT_BOX, "", 31, 36, 123, 12, EDIT},
        {FIND_LABEL, EDIT_BOX, "", 31, 50, 70, 12, EDIT},
        {FIND_REFERENCE, EDIT_BOX, "", 104, 64, 50, 14, EDIT},
        {FIND_LABEL_LABEL, TEXT, "Label:", 3, 52, 27, 8, RIGHT_TEXT},
        {FIND_REFERENCE_LABEL, TEXT, "Reference:", 65, 67, 38, 8, RIGHT_TEXT},
        {FIND_DATE, EDIT_BOX, "", 31, 64, 32, 12, EDIT},
        {FIND_DATE_LABEL, TEXT, "Date:", 3, 66, 27, 8, RIGHT_TEXT},
        {FIND_FIND, BUTTON, "Find", 33, 135, 54, 13, PUSH_BUTTON},
        {FIND_CANCEL, BUTTON, "Cancel", 102, 135, 54, 13, PUSH_BUTTON},
        {FIND_COMMENTS_LABEL, TEXT, "Comments:", 3, 80, 40, 8, LEFT_TEXT},
        {FIND_COMMENTS, EDIT_BOX, "", 32, 90, 123, 41, COMMENTS_EDIT},
        {FIND_TRACKS_LABEL, TEXT, "Tracks:", 105, 52, 29, 8, LEFT_TEXT},
        {FIND_TRACKS, EDIT_BOX, "", 129, 50, 25, 12, EDIT},
        {FIND_HEADING, TEXT, "Database Search", 67, 3, 132, 10, CENTRED_TEXT},
        {FIND_STYLE_GROUP, BUTTON, "Musical Style", 169, 19, 92, 52, GROUP_BOX},
        {FIND_STYLE_LIST, ControlClass::combo_box, "", 172, 32, 86, 51, DROP_DOWN_LIST},
        {FIND_MEDIA_GROUP, BUTTON, "Media", 170, 80, 91, 52, GROUP_BOX | WS_TABSTOP},
        {FIND_MEDIA_LIST, ControlClass::combo_box, "", 173, 93, 85, 55, DROP_DOWN_LIST},
    };
    return dialog;
}
