// Resources as data: dialog templates, menus, bitmaps and raw byte resources.
// The application's own resources (resources/) register themselves here once
// at start (install_albumry_resources); the window layer looks them up by name,
// case-insensitively, as resource names always were.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The class of a dialog control, as a template names it.
enum class ControlClass { button, edit, static_text, list_box, scroll_bar, combo_box };

// One control of a dialog template. Position and size are in dialog units
// (x: a quarter of the dialog font's average character width, y: an eighth of
// its height); the backend converts them to pixels.
struct ControlTemplate {
    int id = -1;  // -1 for controls the procedure never addresses
    ControlClass control_class = ControlClass::static_text;
    std::string text;  // for an icon static: the icon's resource name
    int x = 0, y = 0, width = 0, height = 0;
    std::uint32_t style = 0;  // WS_* | the class's own style bits (BS_*, ES_*, SS_*, ...)
};

// A dialog template: the dialog's frame and its controls in tab order.
struct DialogTemplate {
    std::string name;  // resource name, e.g. "SEARCH"
    std::uint32_t style = 0;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units, relative to the owner
    std::string caption;
    std::string font_name;  // empty: the system dialog font
    int font_points = 0;
    std::vector<ControlTemplate> controls;
};

// One item of a menu template. A popup has children and no id; a separator
// has neither text nor id. `flags` holds the initial MF_GRAYED/MF_DISABLED/
// MF_CHECKED state.
struct MenuItemTemplate {
    std::string text;
    int id = 0;
    unsigned flags = 0;
    std::vector<MenuItemTemplate> children;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItemTemplate> items;  // the popups of the menu bar
};

// Registration (by resources/, once per process; registering a name again replaces it).
void register_dialog_template(DialogTemplate dialog);
void register_menu_template(MenuTemplate menu);
// Any named byte resource: bitmaps ("Logo", a device-independent bitmap:
// information header, colour table, bits), icons, the empty-catalogue image.
void register_resource(std::string_view type, std::string_view name,
                       std::span<const std::uint8_t> bytes);

// Lookup. A copy is returned so that callers may change it before use (the
// query dialog's caption, for example).
std::optional<DialogTemplate> find_dialog_template(std::string_view name);
std::optional<MenuTemplate> find_menu_template(std::string_view name);
// The bytes stay valid for the life of the process; empty when not found.
std::span<const std::uint8_t> find_resource(std::string_view type, std::string_view name);

// Every registered dialog template, for tests that check them all.
std::vector<std::string> dialog_template_names();

// Standard resource types.
inline constexpr std::string_view RT_BITMAP = "BITMAP";
inline constexpr std::string_view RT_ICON = "ICON";
