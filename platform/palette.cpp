// Logical palettes. Drawing is true colour, so a palette only records its
// entries and which device context it is selected into.
#include <memory>
#include <unordered_set>

#include "platform/device_context.h"

// The handle given out is a pointer to this heap object, which belongs to the live set from
// creation until delete_palette.
struct Palette {
    LogicalPalette logical;
};

namespace {
// Every palette created and not yet deleted; a handle not in it, whether deleted or never made, is
// treated as no palette and never dereferenced.
std::unordered_set<Palette*>& live_palettes() {
    static std::unordered_set<Palette*> palettes;
    return palettes;
}
Palette* live_palette(HPALETTE palette) {
    return palette != nullptr && live_palettes().contains(palette) ? palette : nullptr;
}
}  // namespace

HPALETTE create_palette(const LogicalPalette& palette) {
    // The unique_ptr owns the palette until it is registered, then ownership passes to the live
    // set.
    auto created = std::make_unique<Palette>(Palette{palette});
    live_palettes().insert(created.get());
    return created.release();
}

void delete_palette(HPALETTE palette) {
    // An unknown or already deleted handle is ignored, so a second delete does nothing.
    if (live_palette(palette) == nullptr) return;
    live_palettes().erase(palette);
    delete palette;
}

// The bool argument is ignored; a palette that is not live is stored as nullptr, and the previous
// one is returned either way.
HPALETTE select_palette(HDC dc, HPALETTE palette, bool) {
    if (!is_live_dc(dc)) return nullptr;
    HPALETTE previous = dc->palette;
    dc->palette = live_palette(palette);
    return previous;
}

unsigned realize_palette(HDC dc) {
    if (!is_live_dc(dc)) return 0;
    // The palette selected earlier may have been deleted since, so it is checked again; the answer
    // is 0 then, or when the context is not live.
    Palette* palette = live_palette(dc->palette);
    return palette == nullptr ? 0 : static_cast<unsigned>(palette->logical.entries.size());
}

const LogicalPalette* palette_entries(HPALETTE palette) {
    Palette* p = live_palette(palette);
    return p == nullptr ? nullptr : &p->logical;
}
