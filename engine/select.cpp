#include "engine/select.h"

#include <cstring>

#include "engine/compare.h"
#include "engine/current.h"
#include "engine/read_operation.h"
#include "engine/tree.h"

std::uint32_t tree_end(OpenRelation& relation, int index, int direction) {
    std::uint32_t node = read_root(relation, index);
    std::uint32_t last = node;
    std::uint32_t steps = 0;
    while (node != 0 && take_step(relation, steps)) {
        last = node;
        node = read_link(relation, node, index, child_link(direction));
    }
    return faulted(relation) ? 0 : last;
}

namespace {

// Where equal keys lead the descent: right for the commands that want the end
// of a group of equal keys, left for those that want its start.
int direction_on_equal(int command) {
    return (command == SEL_GREATER || command == SEL_LESS_EQUAL) ? 1 : -1;
}

bool qualifies(int command, int order) {
    switch (command) {
        case SEL_GREATER_EQUAL:
            return order <= 0;
        case SEL_GREATER:
            return order < 0;
        case SEL_LESS_EQUAL:
            return order >= 0;
        case SEL_LESS:
            return order > 0;
        default:
            return order == 0;  // SEL_EQUAL
    }
}

}  // namespace

// One descent: the deepest qualifying node on the search path wins, which is
// what searching the subtree on the path's side before the node itself gives.
std::uint32_t tree_search(OpenRelation& relation, std::uint32_t node, int index, int command,
                          const void* key) {
    std::uint32_t found = 0;
    std::uint32_t steps = 0;
    // One copy at a time, of the key fields only: all that the comparison reads.
    unsigned char* visited = node != 0 ? work_buffer(relation, WorkBuffer::search_keys) : nullptr;
    KeySpan keys = key_span(relation, index);
    while (node != 0 && take_step(relation, steps)) {
        const unsigned char* node_keys =
            visited != nullptr ? read_record_keys(relation, node, keys, visited) : nullptr;
        if (node_keys == nullptr) return 0;
        int order = compare_records(relation, key, node_keys, index);
        if (qualifies(command, order)) found = node;
        int direction = order != 0 ? order : direction_on_equal(command);
        node = read_link(relation, node, index, child_link(direction));
    }
    return faulted(relation) ? 0 : found;
}

void* read_record(OpenRelation& relation, std::uint32_t record, void* buffer) {
    return read_record_data(relation, record, buffer) ? buffer : nullptr;
}

std::unique_ptr<unsigned char[]> read_record_copy(OpenRelation& relation, std::uint32_t record) {
    auto copy = record_buffer(relation);
    if (copy && read_record(relation, record, copy.get()) == nullptr) copy.reset();
    return copy;
}

namespace {

// The record that `command` names, or 0; RS_BAD_COMMAND kept as a fault.
std::uint32_t find_record(OpenRelation& relation, int index, int command, const void* key) {
    std::uint32_t current = relation.current_record;
    switch (command) {
        case SEL_FIRST:
            return tree_end(relation, index, -1);
        case SEL_LAST:
            return tree_end(relation, index, 1);
        case SEL_CURRENT:
            return current;
        case SEL_NEXT:
            return tree_neighbour(relation, 0, current, index, 1);
        case SEL_PREVIOUS:
            return tree_neighbour(relation, 0, current, index, -1);
        case SEL_GREATER_EQUAL:
        case SEL_GREATER:
        case SEL_LESS_EQUAL:
        case SEL_LESS:
        case SEL_EQUAL:
            return tree_search(relation, read_root(relation, index), index, command, key);
        default:
            set_fault(relation, RS_BAD_COMMAND);
            return 0;
    }
}

// Makes current_record the slot that holds the current record now (another
// process's delete may have moved it); false, with current_record 0, when it
// is gone (or on a fault, kept).
bool follow_current(OpenRelation& relation) {
    const CurrentPlace place = locate_current(relation);
    relation.current_record = faulted(relation) ? relation.current_record : place.record;
    return !faulted(relation) && place.record != 0;
}

// The commands that move from the current record.
bool moves_from_current(int command) {
    return command == SEL_CURRENT || command == SEL_NEXT || command == SEL_PREVIOUS;
}

// The walk of rel_select, under the reader's hold. Returns the status.
int select_locked(OpenRelation& relation, int index, void* buffer, int command, const void* key) {
    if (command != SEL_CURRENT && (index < 0 || index >= relation.index_count)) {
        return RS_BAD_INDEX;
    }
    if (!load_record_count(relation)) return relation.op.fault;
    const void* search_key = key != nullptr ? key : buffer;
    bool located = false;
    if (relation.current_record != 0 && moves_from_current(command)) {
        located = true;
        if (!follow_current(relation)) {
            if (faulted(relation)) return relation.op.fault;
            if (command == SEL_CURRENT) return RS_NOT_FOUND;
            // Another process deleted it: carry on from where its key stood.
            search_key = relation.current_copy.get();
            command = command == SEL_NEXT ? SEL_GREATER_EQUAL : SEL_LESS_EQUAL;
        }
    } else if (relation.current_record == 0) {
        if (command == SEL_NEXT) command = SEL_FIRST;
        if (command == SEL_PREVIOUS) command = SEL_LAST;
    }
    begin_walks(relation);
    std::uint32_t found = find_record(relation, index, command, search_key);
    if (faulted(relation)) return relation.op.fault;
    // Nothing found: the current record is read again, wherever it is now.
    if (found == 0 && !located && relation.current_record != 0) {
        follow_current(relation);
        if (faulted(relation)) return relation.op.fault;
    }

    std::uint32_t current = found != 0 ? found : relation.current_record;
    if (current != 0) {
        // Read aside first, so that an unreadable record leaves the buffer untouched.
        unsigned char* bytes = work_buffer(relation, WorkBuffer::read_aside);
        if (bytes == nullptr || read_record(relation, current, bytes) == nullptr) {
            return relation.op.fault;
        }
        if (!mapping_intact(relation)) return relation.op.fault;
        set_current(relation, current, bytes);
        std::memcpy(buffer, bytes, relation.record_length);
    }
    return found != 0 ? RS_OK : RS_NOT_FOUND;
}

}  // namespace

int rel_select(Relation* relation, int index, void* buffer, int command, const void* key) {
    if (buffer == nullptr && registry_resolve(relation) != nullptr) {
        rel_set_status(RS_NULL_RECORD);
        return RS_NULL_RECORD;
    }
    return run_read_operation(relation, [&](OpenRelation& held) {
        return select_locked(held, index, buffer, command, key);
    });
}
