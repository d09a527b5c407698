// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/read_ahead/read_ahead_node.h"

namespace ostrivel::read_ahead {

// Lifts the deeper node to the other's depth, then both together until they share a parent, where
// the sibling index decides.
bool WalkOrder::operator()(const Node* a, const Node* b) const {
    const Node* x = a;
    const Node* y = b;
    while (x->depth > y->depth) {
        x = x->parent.get();
    }
    while (y->depth > x->depth) {
        y = y->parent.get();
    }
    if (x == y) {
        return a->depth < b->depth;  // one is below the other
    }
    // Relies on `depth` matching the parent chain, so both run out of parents together.
    while (x->parent != y->parent) {
        x = x->parent.get();
        y = y->parent.get();
    }
    return x->index < y->index;
}

}  // namespace ostrivel::read_ahead
