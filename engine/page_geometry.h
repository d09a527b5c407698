#pragma once

#include "engine/print_state.h"
#include "engine/rounding.h"

namespace ostrivel {

// The page geometry of a job in device pixels, computed afresh from the resolution wherever it
// is used: half an inch in from the left and down from the top of the printable area, and the
// bottom limit ten inches down (an integer product, no rounding).
inline int leftMargin(const PrintState& state) {
    return roundedInches(state.pixelsX, factors::kHalf);
}

inline int topMargin(const PrintState& state) {
    return roundedInches(state.pixelsY, factors::kHalf);
}

inline int bottomLimit(const PrintState& state) {
    return 10 * state.pixelsY;
}

}  // namespace ostrivel
