// The resource table: dialog templates, menus and named byte resources,
// looked up by name without regard to case.
#include "platform/templates.h"

#include <map>
#include <memory>

#include "platform/layer.h"

namespace {

// One process-wide table, made on first use by resources(). Templates are keyed by upper-cased
// name, and byte resources by upper-cased type and name joined by a newline.
struct Resources {
    std::map<std::string, DialogTemplate> dialogs;
    std::map<std::string, MenuTemplate> menus;
    // Each byte resource lives in its own heap vector, so a span from find_resource keeps pointing
    // at the same storage while the map grows.
    std::map<std::string, std::unique_ptr<std::vector<std::uint8_t>>> bytes;
    // Replaced byte resources are kept, since callers may still hold their spans.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> replaced;
};

Resources& resources() {
    static Resources instance;
    return instance;
}

// For example, ("bitmap", "Logo") gives "BITMAP\nLOGO"; the newline keeps the type apart from the
// name.
std::string resource_key(std::string_view type, std::string_view name) {
    return layer::upper(type) + '\n' + layer::upper(name);
}

}  // namespace

void register_dialog_template(DialogTemplate dialog) {
    std::string key = layer::upper(dialog.name);
    resources().dialogs.insert_or_assign(key, std::move(dialog));
}

void register_menu_template(MenuTemplate menu) {
    std::string key = layer::upper(menu.name);
    resources().menus.insert_or_assign(key, std::move(menu));
}

void register_resource(std::string_view type, std::string_view name,
                       std::span<const std::uint8_t> bytes) {
    auto& slot = resources().bytes[resource_key(type, name)];
    // Registering identical bytes again keeps the current vector, so earlier spans remain the
    // current data. Different bytes move the old vector into replaced before a fresh one takes the
    // slot.
    if (slot && std::equal(slot->begin(), slot->end(), bytes.begin(), bytes.end())) return;
    if (slot) resources().replaced.push_back(std::move(slot));
    slot = std::make_unique<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

std::optional<DialogTemplate> find_dialog_template(std::string_view name) {
    auto found = resources().dialogs.find(layer::upper(name));
    if (found == resources().dialogs.end()) return std::nullopt;
    return found->second;
}

std::optional<MenuTemplate> find_menu_template(std::string_view name) {
    auto found = resources().menus.find(layer::upper(name));
    if (found == resources().menus.end()) return std::nullopt;
    return found->second;
}

std::span<const std::uint8_t> find_resource(std::string_view type, std::string_view name) {
    auto found = resources().bytes.find(resource_key(type, name));
    if (found == resources().bytes.end()) return {};
    return *found->second;
}

std::vector<std::string> dialog_template_names() {
    std::vector<std::string> names;
    // Names come back in their registered case, ordered by their upper-cased keys.
    for (const auto& [key, dialog] : resources().dialogs) names.push_back(dialog.name);
    return names;
}
