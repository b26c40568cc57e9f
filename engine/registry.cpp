#include "engine/registry.h"

namespace {

bool registry_ready = false;
Relation* registry_slots[MAX_REL];

}  // namespace

int registry_lookup(const Relation* relation) {
    if (relation == nullptr || !registry_ready) return -1;
    for (int slot = 0; slot < MAX_REL; ++slot) {
        if (registry_slots[slot] == relation) return slot;
    }
    return -1;
}

void registry_prepare() {
    if (registry_ready) return;
    for (Relation*& slot : registry_slots) slot = nullptr;
    registry_ready = true;
}

bool registry_has_room() {
    for (Relation* slot : registry_slots) {
        if (slot == nullptr) return true;
    }
    return false;
}

int registry_store(Relation* relation) {
    for (int slot = 0; slot < MAX_REL; ++slot) {
        if (registry_slots[slot] == nullptr) {
            registry_slots[slot] = relation;
            return slot;
        }
    }
    return -1;
}

void registry_release(const Relation* relation) {
    int slot = registry_lookup(relation);
    if (slot >= 0) registry_slots[slot] = nullptr;
}
