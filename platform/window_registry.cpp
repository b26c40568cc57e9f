// Window records: the class registry, creation and destruction of top-level
// windows, and the per-window properties (text, visibility, enabling, focus).
#include <algorithm>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/backend_input.h"
#include "platform/layer.h"

namespace {

// Owns every record. Dead records wait in destroyed rather than being freed, so a handle kept by a
// loop still points at memory whose alive is false. Classes are keyed by upper-case name, so
// lookups ignore case.
struct Registry {
    std::vector<std::unique_ptr<Window>> windows;  // live, oldest first
    // Membership here is what makes a handle live. It is tested by pointer value alone, so a
    // handle whose record was later freed is still rejected without being dereferenced.
    std::unordered_set<Window*> live;
    std::vector<std::unique_ptr<Window>> destroyed;  // dead, not yet freed
    std::map<std::string, WindowClass> classes;      // by upper-case name
    // May outlive its window; focused_window filters it through live().
    HWND focus = nullptr;
    // Counts CW_USEDEFAULT placements for the cascade in create_window.
    int next_default_position = 0;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// True when window is ancestor itself or a control whose dialog or top-level window is ancestor.
// The walk stops at the first non-control, so owners never count: for a control in dialog D owned
// by M, is_ancestor(D, control) is true and is_ancestor(M, control) is false.
bool is_ancestor(HWND ancestor, HWND window) {
    for (HWND w = window; w != nullptr; w = w->parent) {
        if (w == ancestor) return true;
        if (w->kind != WindowKind::control) break;
    }
    return false;
}

// Marks the record dead first, then unlinks it everywhere and moves it to destroyed, keeping its
// address valid until collect_destroyed. Messages already posted to it are dropped.
void forget(HWND window) {
    Registry& r = registry();
    window->alive = false;
    r.live.erase(window);
    // Only controls appear in their parent's children; owned windows and dialogs are found through
    // top_level_windows instead.
    if (HWND parent = window->parent; parent != nullptr && window->kind == WindowKind::control) {
        std::erase(parent->children, window);
    }
    auto it = std::find_if(r.windows.begin(), r.windows.end(),
                           [window](const auto& record) { return record.get() == window; });
    if (it != r.windows.end()) {
        r.destroyed.push_back(std::move(*it));
        r.windows.erase(it);
    }
    layer::drop_posted_for(window);
}

}  // namespace

namespace layer {

Window* live(HWND window) {
    if (window == nullptr) return nullptr;
    return registry().live.contains(window) ? window : nullptr;
}

// Registers the handle and links a control into its parent's children before the backend hears of
// it. Adopting controls in template order therefore keeps children in tab order.
HWND adopt(std::unique_ptr<Window> record) {
    Registry& r = registry();
    HWND window = record.get();
    r.live.insert(window);
    r.windows.push_back(std::move(record));
    if (window->kind == WindowKind::control && window->parent != nullptr) {
        window->parent->children.push_back(window);
    }
    active_backend().window_created(window);
    return window;
}

void notify(HWND window, WindowChange change) {
    if (live(window)) active_backend().window_changed(window, change);
}

// Only ASCII letters change; other bytes, including UTF-8 ones, are kept as they are.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

namespace {
struct Decoration {
    int border = 0;
    int caption = 0;
    int menu = 0;
};
// Either WS_THICKFRAME or DS_MODALFRAME gives the thick border, and WS_BORDER gives the thin one
// only without them. The caption counts only when every bit of WS_CAPTION is set.
Decoration decoration(std::uint32_t style, bool has_menu) {
    Decoration d;
    if ((style & WS_THICKFRAME) != 0 || (style & DS_MODALFRAME) != 0) {
        d.border = THICK_FRAME;
    } else if ((style & WS_BORDER) != 0) {
        d.border = THIN_FRAME;
    }
    if ((style & WS_CAPTION) == WS_CAPTION) d.caption = CAPTION_HEIGHT;
    if (has_menu) d.menu = MENU_BAR_HEIGHT;
    return d;
}
}  // namespace

// The border comes off all four sides, and the caption and menu bar come off the top as well. With
// border b, caption c and menu m, frame {100,100,740,580} gives {100+b, 100+b+c+m, 740-b, 580-b},
// clamped so that width and height never go negative.
Rect client_inside(std::uint32_t style, bool has_menu, const Rect& frame) {
    Decoration d = decoration(style, has_menu);
    Rect client{frame.left + d.border, frame.top + d.border + d.caption + d.menu,
                frame.right - d.border, frame.bottom - d.border};
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

// Inverts client_inside, except where that call had to clamp a frame too small for its decoration.
Rect frame_around(std::uint32_t style, bool has_menu, const Rect& client) {
    Decoration d = decoration(style, has_menu);
    return Rect{client.left - d.border, client.top - d.border - d.caption - d.menu,
                client.right + d.border, client.bottom + d.border};
}

void reset_classes() {
    registry().classes.clear();
}

// Frees every dead record, so it must run only when no message delivery holds a destroyed handle.
void collect_destroyed() {
    registry().destroyed.clear();
}

}  // namespace layer

std::vector<HWND> top_level_windows() {
    std::vector<HWND> result;
    for (const auto& record : registry().windows) {
        if (record->kind != WindowKind::control) result.push_back(record.get());
    }
    return result;
}

// Also refuses an empty name or a missing procedure. "main" and "MAIN" count as the same class.
bool register_window_class(const WindowClass& window_class) {
    if (window_class.name.empty() || window_class.procedure == nullptr) return false;
    return registry().classes.emplace(layer::upper(window_class.name), window_class).second;
}

HWND create_window(std::string_view class_name, std::string_view title, std::uint32_t style, int x,
                   int y, int width, int height, HWND parent, HMENU menu) {
    Registry& r = registry();
    auto found = r.classes.find(layer::upper(class_name));
    if (found == r.classes.end()) return nullptr;
    const WindowClass& window_class = found->second;

    auto record = std::make_unique<Window>();
    record->kind = WindowKind::top_level;
    record->class_name = window_class.name;
    record->procedure = window_class.procedure;
    record->style = style;
    record->text = std::string(title);
    // A dead or null owner leaves the window unowned.
    record->parent = layer::live(parent);
    record->icon = window_class.icon;
    record->background_rgb = window_class.background_rgb;
    // The class's menu is loaded only when the caller passes none.
    if (menu == nullptr && !window_class.menu_name.empty())
        menu = load_menu(window_class.menu_name);
    record->menu = menu;
    if (menu != nullptr) menu->owner = record.get();

    // Windows placed by the layer cascade from the top-left corner of the screen.
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        // If either coordinate is CW_USEDEFAULT, both are replaced: the 1st default window goes to
        // 24, the 2nd to 48, the 8th to 192 and the 9th back to 24.
        x = y = 24 + 24 * (r.next_default_position++ % 8);
    }
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        width = 640;
        height = 480;
    }
    // Negative sizes become zero-sized frames.
    record->frame = Rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    record->client = layer::client_inside(style, menu != nullptr, record->frame);
    record->visible = (style & WS_VISIBLE) != 0;
    record->enabled = (style & WS_DISABLED) == 0;
    record->needs_paint = record->erase_pending = record->visible;

    HWND window = layer::adopt(std::move(record));
    // A procedure that answers -1 to WM_CREATE undoes the creation.
    if (send_message(window, WM_CREATE, 0, 0) == -1) {
        destroy_window(window);
        return nullptr;
    }
    // Rechecked because the procedure may have destroyed the window during WM_CREATE.
    return layer::live(window);
}

void show_window(HWND window, int show_state) {
    Window* w = layer::live(window);
    if (w == nullptr) return;
    // Every state except SW_HIDE shows the window; a call that changes nothing tells the backend
    // nothing.
    bool visible = show_state != SW_HIDE;
    if (w->visible == visible) return;
    w->visible = visible;
    if (visible && w->kind != WindowKind::control) w->needs_paint = w->erase_pending = true;
    layer::notify(w, WindowChange::visibility);
}

// Visible only if the window and each parent up to the first non-control are visible; a dead
// handle is not visible.
bool is_window_visible(HWND window) {
    for (Window* w = layer::live(window); w != nullptr; w = w->parent) {
        if (!w->visible) return false;
        if (w->kind != WindowKind::control) return true;
    }
    return false;
}

void destroy_window(HWND window) {
    Window* w = layer::live(window);
    // destroying stops re-entry, for instance from a WM_DESTROY handler or the owned-window walk
    // reaching this window again.
    if (w == nullptr || w->destroying) return;
    w->destroying = true;
    // Windows it owns go first, then its controls, then the window itself.
    for (HWND owned : top_level_windows()) {
        if (owned->parent == w && owned != w) destroy_window(owned);
    }
    std::vector<HWND> controls = w->children;
    // Controls go in reverse tab order and get no WM_DESTROY, since they have no procedure.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) destroy_window(*it);
    if (w->kind != WindowKind::control) send_message(w, WM_DESTROY, 0, 0);

    if (menu_is_open(w)) menu_closed(w);
    active_backend().window_destroyed(w);
    Registry& r = registry();
    // Focus on this window or one of its controls moves to its parent, or to nullptr when the
    // parent is gone.
    if (r.focus != nullptr && is_ancestor(w, r.focus)) r.focus = layer::live(w->parent);
    if (w->menu != nullptr) {
        layer::destroy_menu(w->menu);
        w->menu = nullptr;
    }
    forget(w);
}

bool is_window(HWND window) {
    return layer::live(window) != nullptr;
}

HWND parent_window(HWND window) {
    Window* w = layer::live(window);
    return w == nullptr ? nullptr : layer::live(w->parent);
}

std::string window_text(HWND window) {
    Window* w = layer::live(window);
    return w == nullptr ? std::string() : w->text;
}

void enable_window(HWND window, bool enable) {
    Window* w = layer::live(window);
    if (w == nullptr || w->enabled == enable) return;
    w->enabled = enable;
    layer::notify(w, WindowChange::enabled);
}

bool is_window_enabled(HWND window) {
    Window* w = layer::live(window);
    return w != nullptr && w->enabled;
}

void set_focus(HWND window) {
    Window* w = layer::live(window);
    if (w == nullptr) return;
    registry().focus = w;
    layer::notify(w, WindowChange::focus);
}

HWND focused_window() {
    return layer::live(registry().focus);
}

void user_focused(HWND window) {
    set_focus(window);
}

Rect client_rect(HWND window) {
    Window* w = layer::live(window);
    if (w == nullptr) return Rect{};
    // Keeps only the size: client {108,140,732,572} gives {0,0,624,432}.
    return Rect{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

void invalidate_window(HWND window, bool erase) {
    Window* w = layer::live(window);
    if (w == nullptr) return;
    w->needs_paint = true;
    // A pending erase survives a later call with erase false.
    w->erase_pending = w->erase_pending || erase;
}

void update_window(HWND window) {
    Window* w = layer::live(window);
    if (w == nullptr) return;
    if (w->needs_paint && w->visible) {
        // Cleared before sending, so a procedure that invalidates during WM_PAINT leaves a paint
        // due.
        w->needs_paint = false;
        send_message(w, WM_PAINT, 0, 0);
    }
    // WM_PAINT may have destroyed the window, so it is checked again.
    if (layer::live(window)) active_backend().show_now(window);
}

void reset_window_layer() {
    Registry& r = registry();
    // Newest first, so dialogs go before the windows that own them.
    while (!r.windows.empty()) {
        HWND newest = nullptr;
        for (auto it = r.windows.rbegin(); it != r.windows.rend(); ++it) {
            if ((*it)->kind != WindowKind::control) {
                newest = it->get();
                break;
            }
        }
        if (newest == nullptr) newest = r.windows.back().get();
        destroy_window(newest);
    }
    layer::clear_queue();
    layer::reset_help();
    layer::reset_dialogs();
    layer::reset_menus();
    layer::reset_cursor();
    layer::reset_classes();
    r.focus = nullptr;
    r.next_default_position = 0;
    // Last, after every destroy and reset has finished with the dead records.
    layer::collect_destroyed();
}
