/*
 * Removes a record from every index and supplies the splicing moves that insertion's repair
 * shares. A record with a subtree is replaced by its in-order neighbour from that subtree:
 * unlink_node splices the neighbour out and lowers the counts up to the root, replace_node gives
 * it the record's link block and place, and rebalance_path repairs first the path the neighbour
 * left and then the path above the record. A leaf is simply spliced out. The global
 * even_removal_side decides which neighbour an even node gives up.
 */
#include "engine/store.h"
#include "engine/tree.h"

// The first use negates it, so the first even removal with two subtrees takes the successor.
std::int16_t even_removal_side = -1;

void unlink_node(OpenRelation& relation, std::uint32_t node, int index, std::uint32_t stop) {
    LinkBlock block = read_link_block(relation, node, index);
    // By precondition at most one link is nonzero, so child is whichever exists, or 0 for a leaf.
    std::uint32_t child = block.left != 0 ? block.left : block.right;
    int side = side_bit(block.balance) ? 1 : -1;
    if (faulted(relation)) return;
    if (block.parent == 0) {
        write_root(relation, index, child);
    } else {
        write_link(relation, block.parent, index, child_link(side), child);
    }
    if (child != 0) {
        write_link(relation, child, index, LINK_PARENT, block.parent);
        std::uint8_t child_balance = read_balance(relation, child, index);
        // The child takes over node's side bit because it now stands on that side of node's
        // parent.
        write_balance(
            relation, child, index,
            static_cast<std::uint8_t>((child_balance & BALANCE_MASK) | (block.balance & SIDE_BIT)));
    }
    // Every node above counts one record fewer on the side the node left.
    std::uint32_t current = block.parent;
    int delta = side;
    std::uint32_t steps = 0;
    while (current != 0 && take_step(relation, steps)) {
        // The byte is read before it is written because its side bit says on which side of the
        // next parent the loss is counted. Example: a left child leaving a '=' parent makes it
        // '>'.
        std::uint8_t balance = read_balance(relation, current, index);
        write_balance(relation, current, index, adjust_balance(balance, -delta));
        delta = side_bit(balance) ? 1 : -1;
        if (current == stop) break;
        current = read_link(relation, current, index, LINK_PARENT);
    }
}

void replace_node(OpenRelation& relation, std::uint32_t old, std::uint32_t replacement, int index) {
    // Callers unlink the replacement first: when it was old's child, unlink_node has already
    // changed old's child link and counts, and this read must see that.
    LinkBlock block = read_link_block(relation, old, index);
    if (faulted(relation)) return;
    // The copied byte carries old's count difference and side bit, both right for the
    // replacement's new place.
    write_link_block(relation, replacement, index, block);
    if (block.parent == 0) {
        write_root(relation, index, replacement);
    } else {
        write_link(relation, block.parent, index, child_link(side_bit(block.balance) ? 1 : -1),
                   replacement);
    }
    if (block.left != 0) write_link(relation, block.left, index, LINK_PARENT, replacement);
    if (block.right != 0) write_link(relation, block.right, index, LINK_PARENT, replacement);
    reset_links(relation, old, index);
}

void reset_links(OpenRelation& relation, std::uint32_t node, int index) {
    write_link_block(relation, node, index, LinkBlock{});
}

namespace {

// The record next to a leaf that is about to leave the tree: its predecessor,
// else its successor, else 0. Found before the removal, while the tree is sound.
std::uint32_t leaf_neighbour(OpenRelation& relation, std::uint32_t leaf, int index) {
    std::uint32_t neighbour = tree_neighbour(relation, 0, leaf, index, -1);
    if (neighbour == 0) neighbour = tree_neighbour(relation, 0, leaf, index, 1);
    return neighbour;
}

// The replacement of `node` from inside its own subtree, by its balance.
std::uint32_t choose_replacement(OpenRelation& relation, std::uint32_t node, int index,
                                 int character) {
    if (character == BAL_EVEN) {
        // A node at '=' has either two subtrees or none, so the first search fails only for a
        // leaf; the second negation then undoes the first, keeping the alternation for the next
        // even node.
        even_removal_side = static_cast<std::int16_t>(-even_removal_side);
        std::uint32_t found = tree_neighbour(relation, node, node, index, even_removal_side);
        if (found != 0 || faulted(relation)) return found;
        even_removal_side = static_cast<std::int16_t>(-even_removal_side);
        return tree_neighbour(relation, node, node, index, even_removal_side);
    }
    // The heavier side of an unbalanced node holds at least one record.
    int direction = (character == BAL_LEFT2 || character == BAL_LEFT) ? -1 : 1;
    return tree_neighbour(relation, node, node, index, direction);
}

}  // namespace

std::int32_t tree_remove(OpenRelation& relation, std::uint32_t record, int chosen) {
    std::uint32_t result = 0;
    for (int index = 0; index < relation.index_count; ++index) {
        begin_walks(relation);
        std::uint32_t parent = read_link(relation, record, index, LINK_PARENT);
        int character = balance_character(read_balance(relation, record, index));
        std::uint32_t replacement =
            faulted(relation) ? 0 : choose_replacement(relation, record, index, character);
        std::uint32_t neighbour = 0;
        if (!faulted(relation) && replacement != 0) {
            // Read before the replacement moves; when it is record itself, record's block is reset
            // and there is no separate path left below to repair.
            std::uint32_t replacement_parent = read_link(relation, replacement, index, LINK_PARENT);
            // Lowering counts up to the root is right because the whole tree loses one record.
            unlink_node(relation, replacement, index, 0);
            replace_node(relation, record, replacement, index);
            if (replacement_parent != record && !faulted(relation)) {
                // Stops below parent so the following climb covers parent to the root once.
                rebalance_path(relation, replacement_parent, parent, index);
            }
            if (!faulted(relation)) rebalance_path(relation, parent, 0, index);
            neighbour = replacement;
        } else if (!faulted(relation)) {
            // Found while the leaf is still linked; a leaf without a parent is the only record, so
            // it has no neighbour.
            if (index == chosen && parent != 0) neighbour = leaf_neighbour(relation, record, index);
            unlink_node(relation, record, index, 0);
            if (!faulted(relation)) rebalance_path(relation, parent, 0, index);
        }
        if (faulted(relation)) {
            rel_set_status(relation.op.fault);
            return -1;
        }
        // For a chosen outside 0 .. index_count − 1 the result stays 0.
        if (index == chosen) result = neighbour;
    }
    return static_cast<std::int32_t>(result);
}
