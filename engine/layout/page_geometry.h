// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "engine/layout/page_state.h"
#include "engine/layout/rounding.h"

namespace ostrivel {

// The page geometry of a job in device pixels, computed afresh from the resolution and the
// printable area wherever it is used. The listing was laid out for a Letter sheet held upright and
// printable to its edges: half an inch in from the left and down from the top, rows of eight
// inches, a bottom limit ten inches down. On such a sheet every figure here is that layout's; a
// sheet that cannot hold it gets a layout that gives way, so nothing falls off the sheet.

inline int leftMargin(const PageState& state) {
    return roundedInches(state.pixelsX, factors::kHalf);
}

inline int topMargin(const PageState& state) {
    return roundedInches(state.pixelsY, factors::kHalf);
}

// Whether the printable area is that of a Letter sheet held upright and printable to its edges,
// to the pixel (at an odd resolution the sheet's width of eight and a half inches rounds up by
// half a pixel): the sheet the listing's layout was made for.
inline bool isLetterFullPage(const PageState& state) {
    const long long widthOver = 2LL * state.printableWidth - 17LL * state.pixelsX;
    return widthOver >= 0 && widthOver <= 1 &&
           static_cast<long long>(state.printableHeight) == 11LL * state.pixelsY;
}

// The room of a row for its fields, from the left margin: the eight inches of the listing's
// layout on a Letter sheet held upright and printable to its edges, which is kept to the pixel
// and ends the row at the sheet's edge; on every other sheet the printable width less an inch, so
// the row keeps half an inch on the right as on the left, and the long name takes what a wider
// sheet gives.
inline int rowWidth(const PageState& state) {
    if (isLetterFullPage(state)) {
        return 8 * state.pixelsX;
    }
    return state.printableWidth - state.pixelsX;
}

// The x that no field of a row passes.
inline int rowEnd(const PageState& state) {
    return leftMargin(state) + rowWidth(state);
}

// The room of a line that wraps (a heading, directory, subtotal, total or reason line): from the
// left margin to half an inch inside the printable width, where no printer fails to print.
inline int lineWidth(const PageState& state) {
    return state.printableWidth - roundedInches(state.pixelsX, factors::kHalf) - leftMargin(state);
}

// A line whose top would stand at or below this y goes to the next page: the printable height
// less an inch, which is ten inches down on Letter.
inline int bottomLimit(const PageState& state) {
    return state.printableHeight - state.pixelsY;
}

}  // namespace ostrivel
