// What an open Relation handle stands for inside the engine, for tests that
// look at or set a handle's layout, current record and working state.
#pragma once

#include <gtest/gtest.h>

#include "engine/registry.h"

inline OpenRelation& state_of(Relation* relation) {
    OpenRelation* open = registry_resolve(relation);
    if (open == nullptr) {
        ADD_FAILURE() << "the handle stands for no open relation";
        static OpenRelation none;
        return none;
    }
    return *open;
}
