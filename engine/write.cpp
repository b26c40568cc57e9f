#include "engine/write.h"

#include <cstring>

#include "engine/current.h"
#include "engine/store.h"
#include "engine/tree.h"
#include "engine/write_operation.h"

namespace {

// Only an index that refuses equal keys needs probing.
bool has_unique_index(const OpenRelation& relation) {
    for (int index = 0; index < relation.index_count; ++index) {
        if (relation.dups_flag[index] != 1) return true;
    }
    return false;
}

// Probes every unique index before the temporary lock. A duplicate refuses
// the record at once; a probe that stumbles (a writer may be half-way through
// a change) is not reported: the probe inside the lock decides.
int probe_unique_unlocked(OpenRelation& relation, const void* record, std::uint32_t excluded) {
    for (int index = 0; index < relation.index_count; ++index) {
        if (check_unique(relation, record, index, excluded) != 0) {
            if (rel_status == RS_DUPLICATE || rel_status == RS_NO_MEMORY) return rel_status;
            begin_operation(relation);
            return 0;
        }
    }
    return 0;
}

int probe_unique_locked(OpenRelation& relation, const void* record, std::uint32_t excluded) {
    for (int index = 0; index < relation.index_count; ++index) {
        begin_walks(relation);
        if (check_unique(relation, record, index, excluded) != 0) return rel_status;
    }
    return 0;
}

// Inside the temporary lock: makes current_record name the slot that holds
// the record this handle last saw as current, byte for byte. RS_NO_CURRENT,
// with current_record left as it was, when another process has changed or
// deleted it: an edit never falls on another record than the one seen.
int settle_current(OpenRelation& relation) {
    const CurrentPlace place = locate_current(relation);
    if (faulted(relation)) return relation.op.fault;
    if (place.record == 0 || !place.unchanged) return RS_NO_CURRENT;
    relation.current_record = place.record;
    return 0;
}

int add_locked(OpenRelation& relation, void* record) {
    if (!load_record_count(relation)) return relation.op.fault;
    if (int status = probe_unique_locked(relation, record, 0)) return status;
    prepare_record(relation, record, PREPARE_SERIAL);
    std::uint32_t added = faulted(relation) ? 0 : append_slot(relation, record);
    if (added == 0) return faulted(relation) ? relation.op.fault : RS_CANNOT_WRITE;
    if (int status = tree_insert(relation, added)) return status;
    set_current(relation, added, record);
    return 0;
}

int update_locked(OpenRelation& relation, const void* record) {
    if (!load_record_count(relation)) return relation.op.fault;
    if (int status = settle_current(relation)) return status;
    if (int status = probe_unique_locked(relation, record, relation.current_record)) return status;
    std::uint32_t current = relation.current_record;
    if (tree_remove(relation, current, 0) < 0) return relation.op.fault;
    write_record_data(relation, current, record);
    if (faulted(relation)) return relation.op.fault;
    if (int status = tree_insert(relation, current)) return status;
    set_current(relation, current, record);
    return 0;
}

int delete_locked(OpenRelation& relation, int index) {
    if (!load_record_count(relation)) return relation.op.fault;
    if (int status = settle_current(relation)) return status;
    std::uint32_t deleted = relation.current_record;
    std::int32_t next = tree_remove(relation, deleted, index);
    if (next < 0) return relation.op.fault;
    relation.current_record = static_cast<std::uint32_t>(next);
    compact_slots(relation, deleted);
    if (faulted(relation)) return relation.op.fault;
    if (relation.current_record != 0 &&
        !read_record_data(relation, relation.current_record, relation.current_copy.get())) {
        return relation.op.fault;
    }
    return 0;
}

}  // namespace

int rel_add(Relation* handle, void* record) {
    OpenRelation* relation = writable_relation(handle);
    if (relation == nullptr) return -1;
    begin_operation(*relation);
    if (prepare_record(*relation, record, PREPARE_MONEY) != 0) return -1;
    if (has_unique_index(*relation) && load_record_count(*relation)) {
        if (int status = probe_unique_unlocked(*relation, record, 0)) return fail_operation(status);
    }
    begin_operation(*relation);
    if (int status = lock_for_writing(*relation)) return fail_operation(status);
    return unlock_and_finish(*relation, add_locked(*relation, record));
}

int rel_update(Relation* handle, void* record) {
    OpenRelation* relation = writable_relation(handle);
    if (relation == nullptr) return -1;
    if (relation->current_record == 0) return fail_operation(RS_NO_CURRENT);
    begin_operation(*relation);
    if (prepare_record(*relation, record, PREPARE_MONEY) != 0) return -1;
    if (has_unique_index(*relation) && load_record_count(*relation)) {
        // Where the current record is now, as far as can be seen without the lock.
        std::uint32_t excluded = locate_current(*relation).record;
        if (excluded == 0) excluded = relation->current_record;
        begin_operation(*relation);
        load_record_count(*relation);
        if (int status = probe_unique_unlocked(*relation, record, excluded))
            return fail_operation(status);
    }
    begin_operation(*relation);
    if (int status = lock_for_writing(*relation)) return fail_operation(status);
    return unlock_and_finish(*relation, update_locked(*relation, record));
}

int rel_delete(Relation* handle, int index) {
    OpenRelation* relation = writable_relation(handle);
    if (relation == nullptr) return -1;
    if (relation->current_record == 0) return fail_operation(RS_NO_CURRENT);
    begin_operation(*relation);
    if (int status = lock_for_writing(*relation)) return fail_operation(status);
    return unlock_and_finish(*relation, delete_locked(*relation, index));
}
