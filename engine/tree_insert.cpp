/*
 * Adds a record to each index in two passes per index. link_leaf walks down comparing keys, counts
 * the new record into every balance byte it passes and hangs the record as a leaf. rebalance_path
 * then climbs back and hands each node left at ';' or '?' to rebalance_node. rebalance_node moves
 * the node's in-order neighbour from the heavier side into its place, sends the node down the
 * lighter side through link_leaf again and repairs both changed paths with rebalance_path. So the
 * three recurse through one another, bounded by relation.op.depth, with faults carried in
 * relation.op.fault.
 */
#include "engine/compare.h"
#include "engine/store.h"
#include "engine/tree.h"

void link_leaf(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t start) {
    // Both buffers are taken before the descent changes anything.
    auto linked = record_buffer(relation);
    auto visited = record_buffer(relation);
    if (!linked || !visited) return;
    KeySpan keys = key_span(relation, index);
    const unsigned char* linked_keys = read_record_keys(relation, record, keys, linked.get());
    if (linked_keys == nullptr) return;

    // A nonzero start is used by rebalance_node to reinsert a displaced node below its neighbour.
    std::uint32_t node = start != 0 ? start : read_root(relation, index);
    std::uint32_t previous = 0;
    int direction = 0;
    std::uint32_t steps = 0;
    while (node != 0 && take_step(relation, steps)) {
        std::uint8_t balance = read_balance(relation, node, index);
        const unsigned char* visited_keys = read_record_keys(relation, node, keys, visited.get());
        if (visited_keys == nullptr) break;
        direction = compare_records(relation, linked_keys, visited_keys, index);
        if (direction == 0) {
            // Equal keys go to the lighter side, right when the node is even.
            int character = balance_character(balance);
            // Example: an equal key meeting '>' goes left and leaves the node '='; meeting '=' it
            // goes right and leaves '>'.
            direction = (character == BAL_RIGHT || character == BAL_RIGHT2) ? -1 : 1;
        }
        // The count changes before the descent goes on, so a node may stay at ';' or '?' until
        // rebalance_path repairs it.
        write_balance(relation, node, index, adjust_balance(balance, direction));
        previous = node;
        node = read_link(relation, node, index, child_link(direction));
    }
    if (faulted(relation)) return;
    // No node was visited, so the record becomes the root.
    if (previous == 0) {
        write_root(relation, index, record);
        write_link(relation, record, index, LINK_PARENT, 0);
        return;
    }
    // The side bit tells unlink_node, replace_node and tree_neighbour which child of previous the
    // record is.
    write_balance(relation, record, index,
                  static_cast<std::uint8_t>(BAL_EVEN | (direction > 0 ? SIDE_BIT : 0)));
    write_link(relation, previous, index, child_link(direction), record);
    write_link(relation, record, index, LINK_PARENT, previous);
}

int rebalance_path(OpenRelation& relation, std::uint32_t from, std::uint32_t stop, int index) {
    std::uint32_t node = from;
    std::uint32_t steps = 0;
    while (node != stop && node != 0 && take_step(relation, steps)) {
        int character = balance_character(read_balance(relation, node, index));
        // The parent is read before any repair because rebalance_node moves node below its
        // neighbour; the parent's subtree size is unchanged by that move, so the climb goes on
        // from it.
        std::uint32_t parent = read_link(relation, node, index, LINK_PARENT);
        if (faulted(relation)) break;
        if (character != BAL_LEFT && character != BAL_EVEN && character != BAL_RIGHT) {
            if (int status = rebalance_node(relation, node, index, character)) return status;
        }
        node = parent;
    }
    return relation.op.fault;
}

int rebalance_node(OpenRelation& relation, std::uint32_t node, int index, int character) {
    // Each nested repair works inside the subtree below the node being
    // repaired, so nesting deeper than a walk may go means the links are bad.
    if (++relation.op.depth > static_cast<int>(relation.op.walk_limit)) {
        set_fault(relation, RS_CORRUPT_INDEX);
    }
    // Example: left subtree 1 record, right 3 gives '?'; the successor is taken, leaving right 2;
    // node reinserted on the left gives 2 and 2, '='.
    int direction = character == BAL_LEFT2 ? -1 : 1;
    std::uint32_t neighbour = tree_neighbour(relation, node, node, index, direction);
    if (neighbour == 0) set_fault(relation, RS_CORRUPT_INDEX);
    if (!faulted(relation)) {
        // Read before unlink_node and replace_node rewrite the neighbour's links.
        std::uint32_t neighbour_parent = read_link(relation, neighbour, index, LINK_PARENT);
        // Counting stops at node, so node loses one on its heavier side ('?' becomes '>');
        // replace_node then copies that block to neighbour.
        unlink_node(relation, neighbour, index, node);
        replace_node(relation, node, neighbour, index);
        link_leaf(relation, node, index, neighbour);
        // When neighbour was node's own child, nothing below neighbour lost a record.
        if (neighbour_parent != node && !faulted(relation)) {
            rebalance_path(relation, neighbour_parent, neighbour, index);
        }
        if (!faulted(relation)) {
            std::uint32_t parent = read_link(relation, node, index, LINK_PARENT);
            // link_leaf raised the counts from neighbour down to node's new place, so that path is
            // repaired up to just below neighbour.
            rebalance_path(relation, parent, neighbour, index);
        }
    }
    --relation.op.depth;
    return relation.op.fault;
}

int tree_insert(OpenRelation& relation, std::uint32_t record) {
    for (int index = 0; index < relation.index_count; ++index) {
        begin_walks(relation);
        link_leaf(relation, record, index, 0);
        // Every node on the descent had its count raised, so the repair climbs from the new leaf
        // to the root.
        if (!faulted(relation)) rebalance_path(relation, record, 0, index);
        if (faulted(relation)) {
            rel_set_status(relation.op.fault);
            return relation.op.fault;
        }
    }
    return 0;
}
