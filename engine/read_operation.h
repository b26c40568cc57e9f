// The frame of every engine call that reads: the handle check, a fresh
// operation, the reader's hold (engine/lock.h) around the body, and the status.
#pragma once

#include "engine/lock.h"
#include "engine/registry.h"
#include "engine/store.h"

// Runs `body(relation)`, which returns a status, under the reader's hold.
// Sets rel_status to the outcome and returns it.
template <typename Body>
int run_read_operation(Relation* relation, Body body) {
    int status = RS_BAD_RELATION;
    if (registry_lookup(relation) >= 0) {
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
