#include "engine/store.h"
#include "engine/tree.h"

std::uint32_t tree_neighbour(OpenRelation& relation, std::uint32_t stop, std::uint32_t node,
                             int index, int direction) {
    std::uint32_t steps = 0;
    std::uint32_t next = read_link(relation, node, index, child_link(direction));
    if (next != 0) {
        // Down one step, then as far as possible the other way.
        std::uint32_t last = next;
        while (next != 0 && take_step(relation, steps)) {
            last = next;
            next = read_link(relation, next, index, child_link(-direction));
        }
        return faulted(relation) ? 0 : last;
    }
    if (node == stop) return 0;
    // Climb until the node is a child on the side facing `direction`. Each
    // parent must name the node as its child on that side: a damaged parent
    // link could otherwise send a walk round in circles from call to call.
    std::uint32_t current = node;
    while (take_step(relation, steps)) {
        std::uint32_t parent = read_link(relation, current, index, LINK_PARENT);
        if (faulted(relation) || parent == stop) return 0;
        bool right_child = side_bit(read_balance(relation, current, index));
        if (read_link(relation, parent, index, right_child ? LINK_RIGHT : LINK_LEFT) != current) {
            set_fault(relation, RS_CORRUPT_INDEX);
        }
        if (faulted(relation)) return 0;
        if ((!right_child && direction > 0) || (right_child && direction < 0)) return parent;
        current = parent;
    }
    return 0;
}
