// Places in index order, found in one descent. Between operations the record
// count and the balance characters give every subtree's size: the root's
// subtree holds all num_records records, and a node of s records whose
// character is 61 + d (d = right − left) has (s − 1 − d) / 2 records on its
// left. So the place of a record, and the record at a place, need no walk
// along the index: one path between the root and the node.
#include <cstring>

#include "engine/current.h"
#include "engine/read_operation.h"
#include "engine/tree.h"

namespace {

// Records in the left subtree of `node`, whose subtree holds `size` records.
// False, with RS_CORRUPT_INDEX kept, when the balance character cannot
// belong to a subtree of that size.
bool left_size(OpenRelation& relation, std::uint32_t node, int index, std::uint32_t size,
               std::uint32_t& left) {
    const int lean = balance_character(read_balance(relation, node, index)) - BAL_EVEN;
    const std::int64_t twice_left = static_cast<std::int64_t>(size) - 1 - lean;
    if (size == 0 || twice_left < 0 || twice_left % 2 != 0 || twice_left / 2 > size - 1) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return false;
    }
    left = static_cast<std::uint32_t>(twice_left / 2);
    return !faulted(relation);
}

// The place of `record` in `index`, 1-based; 0 after a fault.
std::uint32_t place_of(OpenRelation& relation, std::uint32_t record, int index) {
    // The path from the record up to the root, then down again with the sizes.
    std::uint32_t path[64];
    int depth = 0;
    std::uint32_t steps = 0;
    for (std::uint32_t node = record; node != 0;
         node = read_link(relation, node, index, LINK_PARENT)) {
        if (!take_step(relation, steps) || depth == 64) {
            set_fault(relation, RS_CORRUPT_INDEX);
            return 0;
        }
        path[depth++] = node;
    }
    if (faulted(relation) || read_root(relation, index) != path[depth - 1]) {
        set_fault(relation, RS_CORRUPT_INDEX);
        return 0;
    }
    std::uint32_t size = relation.op.records;
    std::uint32_t before = 0;  // records that come before the subtree in hand
    for (int at = depth - 1; at > 0; --at) {
        std::uint32_t left = 0;
        if (!left_size(relation, path[at], index, size, left)) return 0;
        const std::uint32_t child = path[at - 1];
        if (read_link(relation, path[at], index, LINK_LEFT) == child) {
            size = left;
        } else if (read_link(relation, path[at], index, LINK_RIGHT) == child) {
            before += left + 1;
            size -= left + 1;
        } else {
            set_fault(relation, RS_CORRUPT_INDEX);
            return 0;
        }
    }
    std::uint32_t left = 0;
    if (!left_size(relation, record, index, size, left)) return 0;
    return before + left + 1;
}

// The record at 1-based place `place` of `index` (1 <= place <= op.records); 0 after a fault.
std::uint32_t record_at(OpenRelation& relation, int index, std::uint32_t place) {
    std::uint32_t node = read_root(relation, index);
    std::uint32_t size = relation.op.records;
    std::uint32_t steps = 0;
    while (node != 0 && take_step(relation, steps)) {
        std::uint32_t left = 0;
        if (!left_size(relation, node, index, size, left)) return 0;
        if (place == left + 1) return node;
        if (place <= left) {
            node = read_link(relation, node, index, LINK_LEFT);
            size = left;
        } else {
            node = read_link(relation, node, index, LINK_RIGHT);
            place -= left + 1;
            size -= left + 1;
        }
    }
    set_fault(relation, RS_CORRUPT_INDEX);
    return 0;
}

}  // namespace

std::int32_t rel_position(Relation* relation, int index) {
    std::int32_t position = 0;
    int status = run_read_operation(relation, [&](OpenRelation& held) {
        if (index < 0 || index >= held.index_count) return RS_BAD_INDEX;
        if (!load_record_count(held)) return held.op.fault;
        const CurrentPlace place = locate_current(held);
        if (faulted(held)) return held.op.fault;
        held.current_record = place.record;
        if (place.record == 0) return RS_NOT_FOUND;
        begin_walks(held);
        position = static_cast<std::int32_t>(place_of(held, place.record, index));
        if (!mapping_intact(held)) return held.op.fault;
        return faulted(held) ? held.op.fault : RS_OK;
    });
    if (status == RS_OK) return position;
    return status == RS_NOT_FOUND ? 0 : -1;
}

int rel_select_position(Relation* relation, int index, void* buffer, std::int32_t position) {
    if (buffer == nullptr && registry_resolve(relation) != nullptr) {
        rel_set_status(RS_NULL_RECORD);
        return RS_NULL_RECORD;
    }
    return run_read_operation(relation, [&](OpenRelation& held) {
        if (index < 0 || index >= held.index_count) return RS_BAD_INDEX;
        if (!load_record_count(held)) return held.op.fault;
        if (position < 1 || static_cast<std::uint32_t>(position) > held.op.records) {
            return RS_NOT_FOUND;
        }
        begin_walks(held);
        const std::uint32_t found = record_at(held, index, static_cast<std::uint32_t>(position));
        auto bytes = record_buffer(held);
        if (faulted(held) || !read_record_data(held, found, bytes.get())) return held.op.fault;
        if (!mapping_intact(held)) return held.op.fault;
        set_current(held, found, bytes.get());
        std::memcpy(buffer, bytes.get(), held.record_length);
        return RS_OK;
    });
}
