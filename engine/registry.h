// The registry of the relations open in this process: MAX_REL slots, each
// empty or naming one handle it does not own. Every operation that takes a
// Relation looks it up here first and refuses a handle it does not hold.
#pragma once

#include "engine/relation.h"

// The slot holding exactly this handle (by identity), or −1 when the handle is
// null, the registry was never prepared, or no slot holds it.
int registry_lookup(const Relation* relation);

// Empties every slot the first time it is called; later calls do nothing.
void registry_prepare();

// Whether a slot is free for one more relation.
bool registry_has_room();

// Puts the handle into the lowest-numbered empty slot. Returns the slot, or −1 when full.
int registry_store(Relation* relation);

// Empties the slot that holds the handle, if any.
void registry_release(const Relation* relation);
