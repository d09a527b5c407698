#pragma once

#include <algorithm>

#include "engine/print_state.h"
#include "engine/rounding.h"

namespace ostrivel {

// The page geometry of a job in device pixels, computed afresh from the resolution and the
// printable area wherever it is used. The listing was laid out for a Letter sheet held upright and
// printable to its edges: half an inch in from the left and down from the top, rows of eight
// inches, a bottom limit ten inches down. On such a sheet every figure here is that layout's; a
// sheet that cannot hold it gets a layout that gives way, so nothing falls off the sheet.

inline int leftMargin(const PrintState& state) {
    return roundedInches(state.pixelsX, factors::kHalf);
}

inline int topMargin(const PrintState& state) {
    return roundedInches(state.pixelsY, factors::kHalf);
}

// The room of a row: eight inches, or, on a printable area narrower than the eight and a half
// inches that takes, the width less an inch, so the row keeps half an inch on the right as on
// the left. The comparison is exact: 2 × width < 17 × pixelsX.
inline int rowWidth(const PrintState& state) {
    if (2LL * state.printableWidth < 17LL * state.pixelsX) {
        return state.printableWidth - state.pixelsX;
    }
    return 8 * state.pixelsX;
}

// The x that no text of a row or line passes.
inline int rowEnd(const PrintState& state) {
    return leftMargin(state) + rowWidth(state);
}

// A line whose top would stand at or below this y goes to the next page: ten inches down (an
// integer product, no rounding), or half an inch above the bottom of a shorter printable area.
inline int bottomLimit(const PrintState& state) {
    return std::min(10 * state.pixelsY,
                    state.printableHeight - roundedInches(state.pixelsY, factors::kHalf));
}

}  // namespace ostrivel
