// Device contexts and text: drawing lands on the device context's surface (a
// window's retained surface, or a page) as a list of operations.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "platform/device_context.h"
#include "platform/layer.h"
#include "platform/text_encoding.h"

namespace {

// Every context made by create_surface_dc until it is deleted; each call checks a handle here
// first, so a deleted or unknown handle makes the call do nothing instead of being dereferenced.
std::unordered_set<DeviceContext*>& live_dcs() {
    static std::unordered_set<DeviceContext*> dcs;
    return dcs;
}

DeviceContext* live_dc(HDC dc) {
    return dc != nullptr && live_dcs().contains(dc) ? dc : nullptr;
}

// A window's surface is gone with the window: drawing through a device context
// that outlived it is dropped.
bool target_alive(const DeviceContext* dc) {
    // A context with no window, such as a page's, needs only its surface.
    return dc->surface != nullptr && (dc->window == nullptr || layer::live(dc->window) != nullptr);
}

HDC window_dc(HWND window, bool painting) {
    Window* w = layer::live(window);
    if (w == nullptr) return nullptr;
    Rect client = client_rect(w);
    HDC dc = create_surface_dc(&w->surface, client.right, client.bottom,
                               [window] { layer::notify(window, WindowChange::surface); });
    dc->window = w;
    dc->painting = painting;
    dc->bk_colour = w->background_rgb;
    return dc;
}

void append(DeviceContext* dc, DrawOp op) {
    dc->surface->push_back(std::move(op));
    if (dc->changed) dc->changed();
}

}  // namespace

HDC create_surface_dc(std::vector<DrawOp>* surface, int width, int height,
                      std::function<void()> changed) {
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = surface;
    dc->width = width;
    dc->height = height;
    dc->changed = std::move(changed);
    live_dcs().insert(dc.get());
    // The caller owns the context and frees it through delete_surface_dc, release_dc or end_paint,
    // which also remove it from the registry.
    return dc.release();
}

bool is_live_dc(HDC dc) {
    return live_dc(dc) != nullptr;
}

void delete_surface_dc(HDC dc) {
    // An unknown or already deleted handle is ignored, so a second delete does nothing.
    if (live_dc(dc) == nullptr) return;
    live_dcs().erase(dc);
    delete dc;
}

HDC begin_paint(HWND window, PaintStruct* paint) {
    Window* w = layer::live(window);
    if (w == nullptr) return nullptr;
    bool erase = w->erase_pending;
    w->needs_paint = false;
    w->erase_pending = false;
    // Without a pending erase the new painting is appended over what the surface already holds;
    // the layer is notified only when something was cleared.
    if (erase && !w->surface.empty()) {
        // Erasing paints the background: nothing drawn before stays visible.
        w->surface.clear();
        layer::notify(w, WindowChange::surface);
    }
    HDC dc = window_dc(w, true);
    if (paint != nullptr) {
        paint->dc = dc;
        paint->erase = erase;
        paint->paint = client_rect(w);
    }
    return dc;
}

void end_paint(HWND, const PaintStruct* paint) {
    if (paint != nullptr) delete_surface_dc(paint->dc);
}

HDC get_dc(HWND window) {
    return window_dc(window, false);
}

// 1 when the context was live and is now deleted, 0 otherwise.
int release_dc(HWND, HDC dc) {
    if (live_dc(dc) == nullptr) return 0;
    delete_surface_dc(dc);
    return 1;
}

int set_bk_mode(HDC dc, int mode) {
    DeviceContext* d = live_dc(dc);
    // Modes other than the two are refused with 0; otherwise the previous mode is returned.
    if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(d->bk_mode, mode);
}

COLORREF set_text_color(HDC dc, COLORREF colour) {
    DeviceContext* d = live_dc(dc);
    return d == nullptr ? 0 : std::exchange(d->text_colour, colour);
}

COLORREF set_bk_color(HDC dc, COLORREF colour) {
    DeviceContext* d = live_dc(dc);
    return d == nullptr ? 0 : std::exchange(d->bk_colour, colour);
}

bool text_out(HDC dc, int x, int y, std::string_view text) {
    DeviceContext* d = live_dc(dc);
    if (d == nullptr || !target_alive(d)) return false;
    DrawOp op;
    op.kind = DrawOp::Kind::text;
    // Colours and mode are copied at call time: later set_* calls do not change text already
    // drawn.
    op.text = DrawText{x, y, std::string(text), d->text_colour, d->bk_colour, d->bk_mode == OPAQUE};
    append(d, std::move(op));
    return true;
}

bool fill_rect(HDC dc, const Rect& rect, COLORREF colour) {
    DeviceContext* d = live_dc(dc);
    if (d == nullptr || !target_alive(d)) return false;
    DrawOp op;
    op.kind = DrawOp::Kind::fill;
    op.fill = DrawFill{rect.left, rect.top, std::max(rect.right - rect.left, 0),
                       std::max(rect.bottom - rect.top, 0), colour};
    append(d, std::move(op));
    return true;
}

int window_text_width(std::string_view text) {
    return active_backend().text_width(text);
}

int window_line_height() {
    return active_backend().line_height();
}

std::string elide_text_middle(std::string_view text, int width) {
    if (window_text_width(text) <= width) return std::string(text);
    constexpr std::string_view ELLIPSIS = "...";
    // Where each character starts, so that no character is cut in two: in
    // UTF-8 at every byte that continues none, else (Latin-1) at every byte.
    const bool utf8 = is_utf8(text);
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Example: "aé" in UTF-8 is three bytes with starts 0 and 1; the second byte of é is no
        // start.
        if (!utf8 || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
    }
    const std::size_t characters = starts.size();
    auto elided = [&](std::size_t kept) {
        // Keeping 5 characters takes 3 from the front and 2 from the back.
        const std::size_t front = (kept + 1) / 2;
        const std::size_t back = kept - front;
        // front equals characters only when every character is on the front side, as when one of
        // one is kept.
        std::string result(text.substr(0, front < characters ? starts[front] : text.size()));
        result += ELLIPSIS;
        if (back > 0) result += text.substr(starts[characters - back]);
        return result;
    };
    // The most characters that fit: the width grows with every one kept.
    std::size_t low = 0, high = characters;
    while (low < high) {
        // Rounding the midpoint up means low = kept always advances, so the search ends; low 0
        // yields just "...", returned even when wider than width.
        const std::size_t kept = (low + high + 1) / 2;
        if (window_text_width(elided(kept)) <= width) {
            low = kept;
        } else {
            high = kept - 1;
        }
    }
    return elided(low);
}

void draw_image(HDC dc, DrawImage image) {
    DeviceContext* d = live_dc(dc);
    if (d == nullptr || !target_alive(d)) return;
    bool covers_all = image.x <= 0 && image.y <= 0 && image.x + image.width >= d->width &&
                      image.y + image.height >= d->height;
    // An image covering the whole context hides everything before it, so earlier operations are
    // dropped and repeated full redraws do not grow the surface.
    if (covers_all) d->surface->clear();
    DrawOp op;
    op.kind = DrawOp::Kind::image;
    op.image = std::move(image);
    append(d, std::move(op));
}

const std::vector<DrawOp>& window_surface(HWND window) {
    // An unknown window gets this empty list so that a reference can still be returned.
    static const std::vector<DrawOp> none;
    Window* w = layer::live(window);
    return w == nullptr ? none : w->surface;
}
