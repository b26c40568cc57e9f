// Index trees. Every index of a relation is a binary search tree kept in the
// file: the root pointer in the header and one link block per record (left,
// right, parent, balance byte; engine/format.h). Nothing of a tree is held in
// memory; each step reads or writes one link or balance byte.
//
// Invariants between operations, for every index (engine/check.h proves them):
//   1. Order: every record in a node's left subtree compares <= the node, every
//      record in its right subtree >= (compare_records). Equal keys stand next
//      to each other in order, in an order that depends on the tree's history.
//   2. Balance: a node's balance character is 61 + (records in its right
//      subtree − records in its left subtree) and is '<', '=' or '>'. Subtree
//      sizes differ by at most one everywhere, so the tree has minimum height.
//   3. Links agree: a node's parent names it as its left child when its side
//      bit is 0 and as its right child when it is 1; its children name it as
//      their parent; the root's parent is 0 and the root pointer names it.
//   4. Every record 1 .. num_records is reached exactly once from the root,
//      and the root pointer is 0 exactly when the relation is empty.
//
// Balance is restored by one move (rebalance_node): a node whose subtrees
// differ by two is replaced by its in-order neighbour from the heavier side,
// and the displaced node is inserted again below that neighbour on the lighter
// side. During an operation characters on the changed paths pass through ';'
// and '?'. There is no journal: an operation stopped half-way leaves the index
// as far as it got.
//
// Corruption: every record number read is range-checked and every walk is
// bounded (engine/store.h); a violation ends the operation with
// RS_CORRUPT_INDEX without writing outside the record area.
#pragma once

#include <cstdint>

#include "engine/open_relation.h"

// Which way a removal of a record with balance '=' and two subtrees looks for
// its replacement first: negated at each such use, so successive removals
// alternate successor, predecessor, ... Engine-wide, shared by all relations
// and indexes; starts at −1.
extern std::int16_t even_removal_side;

// Links record `record`, whose slot is written and whose left and right links
// are 0 in every block, into every index in index order. 0, or the status of
// the failure (RS_CORRUPT_INDEX, RS_CANNOT_WRITE, RS_NO_MEMORY), also set as
// rel_status; indexes after a failing one are left without the record.
int tree_insert(OpenRelation& relation, std::uint32_t record);

// Unlinks `record` from every index; its slot stays where it is. Returns the
// record that becomes current in index `chosen`: the record that took its
// place, or for a leaf its former in-order predecessor, else its successor,
// else 0 (and 0 when `chosen` is no index number). −1 on a failure, with the
// status in rel_status; later indexes are left untouched.
std::int32_t tree_remove(OpenRelation& relation, std::uint32_t record, int chosen);

// The in-order neighbour of `node` in `direction` (−1 previous, +1 next), or 0.
// With `stop` 0 the whole tree is searched; with `stop` == `node` only records
// inside node's own subtree qualify.
std::uint32_t tree_neighbour(OpenRelation& relation, std::uint32_t stop, std::uint32_t node,
                             int index, int direction);

// The internal steps, named because they call one another.

// Descends from `start` (0 = the root) and links `record` as a leaf, adjusting
// every balance character on the way down. Equal keys go to the lighter side
// of the node they meet, right when it is even.
void link_leaf(OpenRelation& relation, std::uint32_t record, int index, std::uint32_t start);

// Climbs from `from` to just below `stop` (0 = past the root) and repairs every
// node whose character is not '<', '=' or '>'. 0 or a status.
int rebalance_path(OpenRelation& relation, std::uint32_t from, std::uint32_t stop, int index);

// Removes an imbalance of two at `node` whose character is `character`. 0 or a status.
int rebalance_node(OpenRelation& relation, std::uint32_t node, int index, int character);

// Splices out `node`, which has at most one child, and counts one record fewer
// on every node from its parent up to and including `stop` (0 = the root).
void unlink_node(OpenRelation& relation, std::uint32_t node, int index, std::uint32_t stop);

// Gives `replacement` the link block and the place of `old`; resets `old`.
void replace_node(OpenRelation& relation, std::uint32_t old, std::uint32_t replacement, int index);

// Left, right and parent 0, balance '=' with the side bit clear.
void reset_links(OpenRelation& relation, std::uint32_t node, int index);
