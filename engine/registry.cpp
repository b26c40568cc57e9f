/*
 * Holds open relations in fixed slots and gives out tokens, not pointers. Storing fills the lowest
 * empty slot under a fresh generation. Resolving splits a token into slot and generation and
 * accepts it only while that slot holds that open. Releasing moves the relation out, emptying the
 * slot so its tokens fail.
 */
#include "engine/registry.h"

#include <cstdint>

namespace {

struct Slot {
    std::unique_ptr<OpenRelation> relation;
    std::uint64_t generation = 0;  // of the open that filled it
};

bool registry_ready = false;
Slot registry_slots[MAX_REL];
std::uint64_t last_generation = 0;

// A handle is (generation << 8) | (slot + 1): never 0, never an address.
constexpr int SLOT_BITS = 8;
static_assert(MAX_REL < (1 << SLOT_BITS));

Relation* handle_of(int slot, std::uint64_t generation) {
    // Generation 3 in slot 4 gives (3 << 8) | 5 = 773; the low byte is at least 1, so no token is
    // 0.
    const std::uintptr_t token = (static_cast<std::uintptr_t>(generation) << SLOT_BITS) |
                                 static_cast<std::uintptr_t>(slot + 1);
    return reinterpret_cast<Relation*>(token);
}

// The slot a handle names when it is the one that slot's open gave out; −1 otherwise.
int slot_of(Relation* handle) {
    if (handle == nullptr || !registry_ready) return -1;
    const auto token = reinterpret_cast<std::uintptr_t>(handle);
    // 773 & 255 = 5, so slot 4; 773 >> 8 = 3 must equal the slot's generation.
    const int slot = static_cast<int>(token & ((1u << SLOT_BITS) - 1)) - 1;
    if (slot < 0 || slot >= MAX_REL) return -1;
    const Slot& held = registry_slots[slot];
    if (!held.relation || held.generation != (token >> SLOT_BITS)) return -1;
    return slot;
}

}  // namespace

OpenRelation* registry_resolve(Relation* handle) {
    const int slot = slot_of(handle);
    return slot < 0 ? nullptr : registry_slots[slot].relation.get();
}

void registry_prepare() {
    if (registry_ready) return;
    for (Slot& slot : registry_slots) slot = Slot{};
    registry_ready = true;
}

bool registry_has_room() {
    for (const Slot& slot : registry_slots) {
        if (!slot.relation) return true;
    }
    return false;
}

Relation* registry_store(std::unique_ptr<OpenRelation> relation) {
    for (int slot = 0; slot < MAX_REL; ++slot) {
        if (registry_slots[slot].relation) continue;
        // The counter never goes back, so a refilled slot gets a generation that older tokens
        // lack.
        registry_slots[slot] = Slot{std::move(relation), ++last_generation};
        return handle_of(slot, registry_slots[slot].generation);
    }
    return nullptr;
}

std::unique_ptr<OpenRelation> registry_release(Relation* handle) {
    const int slot = slot_of(handle);
    if (slot < 0) return nullptr;
    return std::move(registry_slots[slot].relation);
}
