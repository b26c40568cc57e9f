// The frame of every engine call that writes: the writer's hold
// (engine/lock.h) taken before the changes and released after them on every
// path, and the status the caller sees.
#pragma once

#include "engine/lock.h"
#include "engine/registry.h"
#include "engine/store.h"

// The open relation a writer's handle stands for, or nullptr with the status
// set: RS_BAD_RELATION for a handle that stands for nothing, RS_CANNOT_WRITE
// for one opened read-only.
inline OpenRelation* writable_relation(Relation* handle) {
    OpenRelation* relation = registry_resolve(handle);
    if (relation == nullptr || relation->read_only) {
        rel_set_status(relation == nullptr ? RS_BAD_RELATION : RS_CANNOT_WRITE);
        return nullptr;
    }
    return relation;
}

// Sets `status` as the outcome and returns −1.
inline int fail_operation(int status) {
    rel_set_status(status);
    return -1;
}

// Takes the writer's hold. 0, or the status to fail with: RS_TEMP_LOCKED, or
// the failure kept in op.fault (RS_TEMP_ABANDONED among them).
inline int lock_for_writing(OpenRelation& relation) {
    const int wait = temp_lock_acquire(relation, true);
    if (wait == 1) return RS_TEMP_LOCKED;
    if (wait < 0) return relation.op.fault;
    return 0;
}

// Releases the writer's hold after `status`, the outcome of the locked steps,
// and finishes the call with it (or with the release's own failure, or with a
// file that another program cut short under the call). 0 or −1.
inline int unlock_and_finish(OpenRelation& relation, int status) {
    if (status == 0 && !mapping_intact(relation)) status = relation.op.fault;
    if (temp_lock_release(relation) != 0 && status == 0) status = RS_CANNOT_WRITE;
    if (status != 0) return fail_operation(status);
    rel_set_status(RS_OK);
    return 0;
}
