// AYMENU: the main window's menu bar with its initial item states. Items that
// need an open catalogue start grayed; the main window sets them on every
// WM_INITMENU from then on.
#include "platform/messages.h"
#include "resources/resource_parts.h"

namespace {

MenuItemTemplate item(const char* text, int id, unsigned flags = MF_ENABLED) {
    return MenuItemTemplate{text, id, flags, {}};
}

MenuItemTemplate separator() {
    return MenuItemTemplate{"", 0, MF_SEPARATOR, {}};
}

MenuItemTemplate popup(const char* text, std::vector<MenuItemTemplate> children) {
    return MenuItemTemplate{text, 0, 0, std::move(children)};
}

}  // namespace

MenuTemplate make_main_menu() {
    return MenuTemplate{
        "AYMENU",
        {
            popup("&Control",
                  {
                      item("&Open Database", 103),
                      item("&Query Database", 108, MF_GRAYED),
                      item("C&lose Database", 106, MF_GRAYED),
                      separator(),
                      item("C&reate Database", 107),
                      item("&Blast Database", 111),
                      separator(),
                      item("&Export Database", 104, MF_GRAYED),
                      item("&Import Database", 105, MF_GRAYED),
                      separator(),
                      item("&Setup Printer", 109, MF_GRAYED),
                      item("&Print", 110, MF_GRAYED),
                      separator(),
                      item("E&xit", 102),
                  }),
            popup("Op&tions",
                  {
                      item("Index By &Artist", 113, MF_CHECKED),
                      item("Index By &Title", 114),
                  }),
            // The leading backspace puts this popup at the right end of the menu bar.
            popup("\b&Help",
                  {
                      item("I&ndex", 401),
                      item("&Keyboard", 402),
                      item("Help", 403),
                      separator(),
                      item("&About Albumry...", 101),
                  }),
        }};
}
