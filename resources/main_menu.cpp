// AYMENU: the main window's menu bar with its initial item states. Items that
// need an open catalogue start grayed; the main window sets them on every
// WM_INITMENU from then on.
#include "platform/messages.h"
#include "resources/menu_ids.h"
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
                      item("&Open Database", CMD_OPEN),
                      item("&Query Database", CMD_QUERY, MF_GRAYED),
                      item("C&lose Database", CMD_CLOSE, MF_GRAYED),
                      separator(),
                      item("C&reate Database", CMD_CREATE),
                      item("&Blast Database", CMD_BLAST),
                      separator(),
                      item("&Export Database", CMD_EXPORT, MF_GRAYED),
                      item("&Import Database", CMD_IMPORT, MF_GRAYED),
                      item("Export &to CSV", CMD_EXPORT_CSV, MF_GRAYED),
                      item("Import &from CSV", CMD_IMPORT_CSV, MF_GRAYED),
                      separator(),
                      item("&Setup Printer", CMD_SETUP_PRINTER, MF_GRAYED),
                      item("&Print", CMD_PRINT, MF_GRAYED),
                      separator(),
                      item("E&xit", CMD_EXIT),
                  }),
            popup("Op&tions",
                  {
                      item("Index By &Artist", CMD_INDEX_BY_ARTIST, MF_CHECKED),
                      item("Index By &Title", CMD_INDEX_BY_TITLE),
                  }),
            // The leading backspace puts this popup at the right end of the menu bar.
            popup("\b&Help",
                  {
                      item("I&ndex", CMD_HELP_INDEX),
                      item("&Keyboard", CMD_HELP_KEYBOARD),
                      item("Help", CMD_HELP_ON_HELP),
                      separator(),
                      item("&About Albumry...", CMD_ABOUT),
                  }),
        }};
}
