// Reading beyond one rel_select: a hold that keeps writers out for a whole
// walk, and finding a record again by its bytes.
#include <cstring>

#include "engine/compare.h"
#include "engine/current.h"
#include "engine/read_operation.h"
#include "engine/select.h"
#include "engine/tree.h"

int rel_begin_read(Relation* handle) {
    OpenRelation* relation = registry_resolve(handle);
    if (relation == nullptr) {
        rel_set_status(RS_BAD_RELATION);
        return -1;
    }
    begin_operation(*relation);
    int wait = reader_lock_acquire(*relation);
    int status = wait == 0 ? RS_OK : wait == 1 ? RS_TEMP_LOCKED : relation->op.fault;
    // Granted to a read-only handle past a dead writer's lock: said, not refused.
    rel_set_status(status == RS_OK && relation->read_past_abandoned_lock ? RS_TEMP_ABANDONED
                                                                         : status);
    return status == RS_OK ? 0 : -1;
}

int rel_end_read(Relation* handle) {
    OpenRelation* relation = registry_resolve(handle);
    if (relation == nullptr) {
        rel_set_status(RS_BAD_RELATION);
        return -1;
    }
    reader_lock_release(*relation);
    rel_set_status(RS_OK);
    return 0;
}

int rel_find_record(Relation* relation, int index, const void* record) {
    if (record == nullptr && registry_resolve(relation) != nullptr) {
        rel_set_status(RS_NULL_RECORD);
        return RS_NULL_RECORD;
    }
    return run_read_operation(relation, [&](OpenRelation& held) {
        if (index < 0 || index >= held.index_count) return RS_BAD_INDEX;
        if (!load_record_count(held)) return held.op.fault;
        auto bytes = record_buffer(held);
        if (!bytes) return held.op.fault;
        // Records of equal keys stand together in the index: the first of
        // them, then on while the key stays the same.
        begin_walks(held);
        std::uint32_t node = tree_search(held, read_root(held, index), index, SEL_EQUAL, record);
        while (node != 0) {
            if (!read_record_data(held, node, bytes.get())) break;
            if (compare_records(held, record, bytes.get(), index) != 0) break;
            if (std::memcmp(record, bytes.get(), held.record_length) == 0) {
                if (!mapping_intact(held)) return held.op.fault;
                set_current(held, node, bytes.get());
                return RS_OK;
            }
            node = tree_neighbour(held, 0, node, index, 1);
        }
        return faulted(held) ? held.op.fault : RS_NOT_FOUND;
    });
}
