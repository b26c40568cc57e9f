// The frame of every engine call that reads: the handle check, a fresh
// operation, the reader's hold (engine/lock.h) around the body, and the status.
#pragma once

#include "engine/lock.h"
#include "engine/registry.h"
#include "engine/store.h"

// Runs `body(relation)` on the open relation `handle` stands for, under the
// reader's hold; `body` returns a status. Sets rel_status to the outcome and
// returns it (RS_BAD_RELATION for a handle that stands for nothing).
template <typename Body>
int run_read_operation(Relation* handle, Body body) {
    int status = RS_BAD_RELATION;
    if (OpenRelation* relation = registry_resolve(handle)) {
        begin_operation(*relation);
        int wait = reader_lock_acquire(*relation);
        if (wait == 0) {
            status = body(*relation);
            reader_lock_release(*relation);
        } else {
            status = wait == 1 ? RS_TEMP_LOCKED : relation->op.fault;
        }
    }
    rel_set_status(status);
    return status;
}
