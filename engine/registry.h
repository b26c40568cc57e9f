// The registry of the relations open in this process: MAX_REL slots, each
// empty or holding one open relation, which the registry owns from rel_open
// to rel_close. Callers hold a Relation handle: a token naming a slot and the
// generation of the open that filled it (every open gets a new one), never
// an address. A handle whose slot has been emptied, or filled again by a
// later open, resolves to nothing, so an operation on a closed handle is
// refused however memory is reused.
#pragma once

#include <memory>

#include "engine/open_relation.h"

// The open relation `handle` stands for, or nullptr when the handle is null,
// was never made by this registry, or its relation has been closed.
OpenRelation* registry_resolve(Relation* handle);

// Empties every slot the first time it is called; later calls do nothing.
void registry_prepare();

// Whether a slot is free for one more relation.
bool registry_has_room();

// Puts the relation into the lowest-numbered empty slot and returns its
// handle, or nullptr (the relation given back unused) when every slot is taken.
Relation* registry_store(std::unique_ptr<OpenRelation> relation);

// Empties the handle's slot and gives its relation back to the caller, or
// nullptr when the handle resolves to nothing.
std::unique_ptr<OpenRelation> registry_release(Relation* handle);
