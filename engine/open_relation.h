// What a Relation handle stands for inside the engine: one open relation,
// its layout and descriptors (fixed while it is open), its file and mapping,
// its current record, the locks it holds between calls and the working state
// of the call in progress. The registry (engine/registry.h) owns it from
// rel_open to rel_close and hands it to the operations that resolve a handle.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/relation.h"
#include "platform/file/file_access.h"
#include "platform/file/file_map.h"

// Working state of the engine call in progress on a handle; reset at the start
// of every call, never carried from one call to the next (engine/store.h).
struct OperationState {
    std::uint32_t records = 0;      // num_records as read for this call: bounds every record number
    std::uint32_t walk_limit = 0;   // most steps one descent or climb may take
    std::uint32_t step_budget = 0;  // most steps the walks of one index may take together
    std::uint32_t steps = 0;        // steps taken against the budget
    int depth = 0;                  // nesting of rebalancing
    int fault = 0;                  // first failure of this call (a status), 0 = none
    bool length_learnt = false;     // the file's length was learnt afresh in this call
    // Slots 1 .. mapped_slots lie wholly in the bytes the file mapping serves,
    // so their links and keys are read and written in place (engine/store.cpp).
    std::uint32_t mapped_slots = 0;
};

struct OpenRelation : RelationLayout {
    HFILE file = HFILE_ERROR;
    // Every read, write and lock of the file goes through this access, given
    // at open; the system's unless a test or benchmark gave a wrapper.
    FileAccess* access = &system_file_access();
    bool read_only = false;            // opened by rel_open_read_only: no user, no writes
    std::uint32_t current_record = 0;  // 0 = none

    // The bytes of the current record as this handle last read or wrote them,
    // so that the handle finds its current record again after another
    // process's delete has moved it to another slot, and sees when another
    // process has changed or deleted it (engine/current.h; record_length + 1 bytes).
    std::unique_ptr<unsigned char[]> current_copy;

    // A shared mapping of the file through which the record area is read and
    // written: a view of the pages every process sees, not a copy of them.
    // Its length is learnt afresh at the start of every operation.
    FileMapping map;

    OperationState op;

    // Work buffers of record_length + 1 bytes, made on first use and kept, so
    // that a select allocates nothing (engine/store.h, work_buffer).
    std::unique_ptr<unsigned char[]> work[2];

    // A read-only handle reads past an LK_TEMP that a dead writer left (no
    // one will change the file until Blast and repair); set when its last
    // reader's hold did so.
    bool read_past_abandoned_lock = false;

    // The OS locks this handle holds between calls (engine/lock.h).
    int read_holds = 0;   // nested reader holds; LOCK_DATA shared while > 0
    int write_holds = 0;  // nested writer's holds: LK_TEMP set, LOCK_WRITER and LOCK_DATA held

    OpenRelation() = default;
    OpenRelation(const OpenRelation&) = delete;
    OpenRelation& operator=(const OpenRelation&) = delete;
    // A relation dropped without rel_close (a refused open) closes its file.
    ~OpenRelation() {
        file_map_release(map);
        if (file != HFILE_ERROR) access->close(file);
    }
};
