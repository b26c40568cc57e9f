// Tooltips over regions of a window: the layer keeps them with the window,
// the backend asks which one the pointer rests on.
#include <algorithm>

#include "platform/layer.h"

namespace {

bool same_region(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

void set_region_tooltip(HWND window, const Rect& region, std::string_view text) {
    Window* w = layer::live(window);
    if (w == nullptr) return;
    std::erase_if(w->tooltips, [&](const Window::RegionTooltip& tooltip) {
        return same_region(tooltip.region, region);
    });
    if (!text.empty()) w->tooltips.push_back({region, std::string(text)});
}

std::string tooltip_at(HWND window, int x, int y) {
    Window* w = layer::live(window);
    if (w == nullptr) return {};
    for (const Window::RegionTooltip& tooltip : w->tooltips) {
        const Rect& r = tooltip.region;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return tooltip.text;
    }
    return {};
}
