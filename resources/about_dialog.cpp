// ABOUTBOX: name, description and version, and three empty lines (425-427)
// that the About procedure fills with what the system reports.
#include <string>

#include "platform/messages.h"
#include "resources/about_ids.h"
#include "resources/control_styles.h"
#include "resources/resource_parts.h"

// Controls with id -1 are never addressed by the About procedure; only the three system lines
// carry ids of their own.
DialogTemplate make_about_template() {
    using namespace control_style;
    constexpr auto TEXT = ControlClass::static_text;
    // The same 78-dash line is placed twice, at y 46 and 85, so the platform heading and the three
    // system lines sit between two rules.
    const std::string rule(78, '-');

    DialogTemplate dialog;
    dialog.name = "ABOUTBOX";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.x = 50;
    dialog.y = 24;
    dialog.width = 184;
    dialog.height = 121;
    dialog.caption = "About Albumry";
    // The icon is a static control with the ICON style whose text, AYIcon, names the icon
    // resource; the system lines follow each other 8 units apart from y 61.
    dialog.controls = {
        {-1, TEXT, "Albumry", 48, 6, 67, 10, LEFT_TEXT | WS_GROUP},
        {-1, TEXT, "For the Linux Desktop", 48, 30, 99, 9, LEFT_TEXT | WS_GROUP},
        {IDOK, ControlClass::button, "OK", 151, 4, 20, 13, DEFAULT_BUTTON | WS_GROUP},
        {-1, TEXT, "AYIcon", 11, 5, 16, 21, ICON},
        {-1, TEXT, "A Record Collection Database", 48, 14, 99, 10, LEFT_TEXT},
        {-1, TEXT, "Version 1.0d  (18-JUN-93)", 48, 22, 132, 8, LEFT_TEXT},
        {-1, TEXT, rule, 48, 46, 134, 8, LEFT_TEXT},
        {-1, TEXT, "Linux Operating Environment", 48, 53, 133, 9, LEFT_TEXT},
        {ABOUT_VERSION_LINE, TEXT, "", 48, 61, 132, 9, LEFT_TEXT},
        {ABOUT_PROCESSOR_LINE, TEXT, "", 48, 69, 132, 9, LEFT_TEXT},
        {ABOUT_MODE_LINE, TEXT, "", 48, 77, 132, 9, LEFT_TEXT},
        {-1, TEXT, rule, 48, 85, 134, 9, LEFT_TEXT},
    };
    return dialog;
}
