// SEARCH (the query dialog) and FIND (the find dialog): one album's fields on
// the left, style and media on the right. Controls are in tab order.
#include "platform/messages.h"
#include "resources/control_styles.h"
#include "resources/resource_parts.h"

namespace {

using namespace control_style;

constexpr std::uint32_t QUERY_DIALOG_STYLE =
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_LOCALEDIT;
constexpr std::uint32_t COMMENTS_EDIT = EDIT | ES_MULTILINE | ES_AUTOVSCROLL;
// The find dialog's two lists are tab stops, so that the keyboard reaches them.
constexpr std::uint32_t DROP_DOWN_LIST =
    CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL;

constexpr auto EDIT_BOX = ControlClass::edit;
constexpr auto TEXT = ControlClass::static_text;
constexpr auto BUTTON = ControlClass::button;

}  // namespace

DialogTemplate make_search_template() {
    DialogTemplate dialog;
    dialog.name = "SEARCH";
    dialog.style = QUERY_DIALOG_STYLE;
    dialog.x = 20;
    dialog.y = 19;
    dialog.width = 266;
    dialog.height = 158;
    // The shell replaces this with the open catalogue's name before showing it.
    dialog.caption = "Open Database - xxxxxxxx.xxx";
    dialog.controls = {
        {701, EDIT_BOX, "", 31, 22, 123, 12, EDIT},
        {702, TEXT, "Title:", 3, 24, 27, 8, RIGHT_TEXT},
        {703, TEXT, "Artist:", 3, 38, 27, 8, RIGHT_TEXT},
        {704, EDIT_BOX, "", 31, 36, 123, 12, EDIT},
        {705, EDIT_BOX, "", 31, 50, 70, 12, EDIT},
        {706, EDIT_BOX, "", 104, 64, 50, 13, EDIT},
        {707, TEXT, "Label:", 3, 52, 27, 8, RIGHT_TEXT},
        {708, TEXT, "Reference:", 63, 66, 38, 8, RIGHT_TEXT},
        {709, EDIT_BOX, "", 31, 64, 32, 12, EDIT},
        {710, TEXT, "Date:", 3, 66, 27, 8, RIGHT_TEXT},
        {712, BUTTON, "Find", 5, 135, 26, 14, PUSH_BUTTON},
        {713, BUTTON, "Add", 34, 135, 24, 14, PUSH_BUTTON},
        {714, BUTTON, " Update", 60, 135, 30, 14, PUSH_BUTTON},
        {737, BUTTON, "Delete", 92, 135, 26, 14, PUSH_BUTTON},
        {715, BUTTON, "Suspend", 120, 135, 32, 14, PUSH_BUTTON},
        {738, ControlClass::scroll_bar, "", 156, 21, 11, 129, CHILD | SBS_VERT},
        {716, BUTTON, "Musical Style", 169, 19, 92, 92, GROUP_BOX},
        {718, BUTTON, "Rock", 173, 31, 28, 12, CHECK_BOX},
        {719, BUTTON, "R and B", 220, 31, 38, 12, CHECK_BOX},
        {720, BUTTON, "Folk", 173, 43, 28, 12, CHECK_BOX},
        {721, BUTTON, "Jazz", 220, 43, 28, 12, CHECK_BOX},
        {723, BUTTON, "Country", 173, 55, 42, 12, CHECK_BOX},
        {725, BUTTON, "Show", 220, 55, 28, 12, CHECK_BOX},
        {724, BUTTON, "Classical", 173, 67, 44, 12, CHECK_BOX},
        {726, BUTTON, "Kids", 220, 67, 28, 12, CHECK_BOX},
        {727, BUTTON, "Pop", 173, 80, 28, 12, CHECK_BOX},
        {728, BUTTON, "Comedy", 220, 80, 35, 12, CHECK_BOX},
        {729, BUTTON, "Word", 173, 93, 28, 12, CHECK_BOX},
        {722, BUTTON, "Rap", 220, 93, 28, 12, CHECK_BOX},
        {730, BUTTON, "Media", 169, 111, 92, 39, GROUP_BOX},
        {731, BUTTON, "CD", 171, 122, 28, 12, RADIO_BUTTON},
        {732, BUTTON, "Cass", 201, 122, 28, 12, RADIO_BUTTON},
        {734, BUTTON, "R-R", 230, 122, 28, 12, RADIO_BUTTON},
        {736, BUTTON, "Other", 171, 134, 28, 12, RADIO_BUTTON},
        {733, BUTTON, "EP", 201, 134, 28, 12, RADIO_BUTTON},
        {735, BUTTON, "LP", 230, 134, 26, 12, RADIO_BUTTON},
        {740, TEXT, "Comments:", 3, 80, 40, 8, LEFT_TEXT},
        {739, EDIT_BOX, "", 31, 89, 123, 41, COMMENTS_EDIT},
        {742, TEXT, "Tracks:", 105, 52, 23, 8, LEFT_TEXT},
        {741, EDIT_BOX, "", 129, 50, 25, 12, EDIT | ES_RIGHT},
        {743, TEXT, "Database Display", 69, 6, 132, 10, CENTRED_TEXT},
    };
    return dialog;
}

DialogTemplate make_find_template() {
    DialogTemplate dialog;
    dialog.name = "FIND";
    dialog.style = QUERY_DIALOG_STYLE;
    dialog.x = -1;
    dialog.y = 2;
    dialog.width = 266;
    dialog.height = 158;
    dialog.caption = "Search DataBase For Match";
    dialog.controls = {
        {301, EDIT_BOX, "", 31, 22, 123, 12, EDIT},
        {302, TEXT, "Title:", 3, 24, 27, 8, RIGHT_TEXT},
        {303, TEXT, "Artist:", 3, 38, 27, 8, RIGHT_TEXT},
        {304, EDIT_BOX, "", 31, 36, 123, 12, EDIT},
        {305, EDIT_BOX, "", 31, 50, 70, 12, EDIT},
        {306, EDIT_BOX, "", 104, 64, 50, 14, EDIT},
        {307, TEXT, "Label:", 3, 52, 27, 8, RIGHT_TEXT},
        {308, TEXT, "Reference:", 65, 67, 38, 8, RIGHT_TEXT},
        {309, EDIT_BOX, "", 31, 64, 32, 12, EDIT},
        {310, TEXT, "Date:", 3, 66, 27, 8, RIGHT_TEXT},
        {312, BUTTON, "Find", 33, 135, 54, 13, PUSH_BUTTON},
        {315, BUTTON, "Cancel", 102, 135, 54, 13, PUSH_BUTTON},
        {340, TEXT, "Comments:", 3, 80, 40, 8, LEFT_TEXT},
        {339, EDIT_BOX, "", 32, 90, 123, 41, COMMENTS_EDIT},
        {342, TEXT, "Tracks:", 105, 52, 29, 8, LEFT_TEXT},
        {341, EDIT_BOX, "", 129, 50, 25, 12, EDIT},
        {343, TEXT, "Database Search", 67, 3, 132, 10, CENTRED_TEXT},
        {316, BUTTON, "Musical Style", 169, 19, 92, 52, GROUP_BOX},
        {347, ControlClass::combo_box, "", 172, 32, 86, 51, DROP_DOWN_LIST},
        {330, BUTTON, "Media", 170, 80, 91, 52, GROUP_BOX | WS_TABSTOP},
        {346, ControlClass::combo_box, "", 173, 93, 85, 55, DROP_DOWN_LIST},
    };
    return dialog;
}
