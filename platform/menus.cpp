// Menus built from templates, their item states, and the protocol by which a
// backend's open menu reaches the window: WM_INITMENU, choices, and F1 help
// through WM_ENTERIDLE and the Enter key the window posts to itself.
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/backend_input.h"
#include "platform/layer.h"

namespace {

// Owns every loaded menu, and menu handles are the raw pointers held here. A handle is valid only
// while all still holds it.
struct Menus {
    std::vector<std::unique_ptr<Menu>> all;
    // The open menu: at most one at a time, as only one can be pulled down.
    HWND open_window = nullptr;
    // The id of the highlighted item, 0 until one is reported.
    int highlighted = 0;
};

Menus& menus() {
    static Menus instance;
    return instance;
}

// An item with children becomes a popup with id 0, and one with neither text nor id becomes a
// separator. find_item never matches either kind.
MenuItem item_from_template(const MenuItemTemplate& source) {
    MenuItem item{source.text, source.id, source.flags, {}};
    if (!source.children.empty()) {
        item.flags |= MF_POPUP;
        item.id = 0;
        for (const MenuItemTemplate& child : source.children) {
            item.children.push_back(item_from_template(child));
        }
    } else if (source.text.empty() && source.id == 0) {
        item.flags |= MF_SEPARATOR;
    }
    return item;
}

// Searches depth first in template order, so with a duplicated id the first item wins.
MenuItem* find_item(std::vector<MenuItem>& items, int id) {
    for (MenuItem& item : items) {
        if ((item.flags & MF_POPUP) != 0) {
            if (MenuItem* found = find_item(item.children, id)) return found;
        } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// A handle counts only while all still holds it, so destroyed or unknown menus give nullptr and
// the calls using item_of do nothing.
Menu* live_menu(HMENU menu) {
    for (const auto& m : menus().all) {
        if (m.get() == menu) return menu;
    }
    return nullptr;
}

MenuItem* item_of(HMENU menu, int id) {
    Menu* m = live_menu(menu);
    return m == nullptr ? nullptr : find_item(m->items, id);
}

bool is_enabled(const MenuItem& item) {
    return (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
}

// A menu without an owner notifies no window.
void changed(HMENU menu) {
    if (menu->owner != nullptr) layer::notify(menu->owner, WindowChange::menu);
}

void close_open_menu() {
    menus().open_window = nullptr;
    menus().highlighted = 0;
}

}  // namespace

namespace layer {

void destroy_menu(HMENU menu) {
    // An open menu is closed before it is freed, so the open-menu state never refers to a window
    // whose menu is gone.
    if (menus().open_window != nullptr && menus().open_window->menu == menu) close_open_menu();
    std::erase_if(menus().all, [menu](const auto& m) { return m.get() == menu; });
}

void reset_menus() {
    menus().all.clear();
    close_open_menu();
}

}  // namespace layer

HMENU load_menu(std::string_view menu_name) {
    std::optional<MenuTemplate> found = find_menu_template(menu_name);
    if (!found) return nullptr;
    auto menu = std::make_unique<Menu>();
    menu->name = found->name;
    for (const MenuItemTemplate& popup : found->items) {
        menu->items.push_back(item_from_template(popup));
    }
    menus().all.push_back(std::move(menu));
    return menus().all.back().get();
}

HMENU window_menu(HWND window) {
    Window* w = layer::live(window);
    return w == nullptr ? nullptr : w->menu;
}

void enable_menu_item(HMENU menu, int id, unsigned flags) {
    MenuItem* item = item_of(menu, id);
    if (item == nullptr) return;
    // Only the grayed and disabled bits of flags are used, and the item's other bits are kept. For
    // example, an item with MF_CHECKED | MF_GRAYED given 0 keeps MF_CHECKED alone.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    changed(menu);
}

void check_menu_item(HMENU menu, int id, unsigned flags) {
    MenuItem* item = item_of(menu, id);
    if (item == nullptr) return;
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    changed(menu);
}

unsigned menu_item_state(HMENU menu, int id) {
    MenuItem* item = item_of(menu, id);
    // MENU_NO_ITEM also answers for popups, separators and dead menus.
    return item == nullptr ? MENU_NO_ITEM : item->flags;
}

void menu_opened(HWND window) {
    Window* w = layer::live(window);
    if (w == nullptr || w->menu == nullptr) return;
    menus().open_window = w;
    // The highlight is reset, and WM_INITMENU carries the menu handle so the procedure can set
    // item states as the menu opens.
    menus().highlighted = 0;
    send_message(w, WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
}

void menu_item_highlighted(HWND window, int id) {
    if (menus().open_window == window) menus().highlighted = id;
}

int menu_idle(HWND window) {
    Window* w = layer::live(window);
    if (w == nullptr || menus().open_window != w) return 0;
    send_message(w, WM_ENTERIDLE, MSGF_MENU, 0);
    // The procedure may destroy the window or close the menu while handling WM_ENTERIDLE, so both
    // are checked again. Only an Enter key it posted to itself then selects the highlighted item.
    if (layer::live(window) == nullptr || menus().open_window != w) return 0;
    if (!layer::remove_posted(w, WM_KEYDOWN, VK_RETURN)) return 0;
    // Enter chooses the highlighted item; on a grayed one it does nothing.
    MenuItem* item = item_of(w->menu, menus().highlighted);
    return item != nullptr && is_enabled(*item) ? item->id : 0;
}

void menu_item_chosen(HWND window, int id) {
    // The menu is closed before WM_COMMAND is sent, so menu_is_open is false while the procedure
    // handles it. A grayed or unknown id sends nothing.
    if (menus().open_window == window) close_open_menu();
    Window* w = layer::live(window);
    if (w == nullptr) return;
    MenuItem* item = item_of(w->menu, id);
    if (item != nullptr && is_enabled(*item)) {
        send_message(w, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }
}

void menu_closed(HWND window) {
    if (menus().open_window == window) close_open_menu();
}

bool menu_is_open(HWND window) {
    return window != nullptr && menus().open_window == window;
}
