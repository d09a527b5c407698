// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "engine/layout/page_device.h"
#include "engine/layout/page_state.h"
#include "engine/listing/row_texts.h"

namespace ostrivel {

// The widths the fields of a row are laid out in: those measured for the job, or, for a block in
// columns, the widest of the block's own texts where they are wider.
struct FieldWidths {
    int shortName = 0;
    int size = 0;
    int date = 0;
    int attributes = 0;

    static FieldWidths measured(const PageState& state);
    // Each width, or the width of the matching text of `row` where that is wider.
    void widenTo(const RowTexts& row, PageDevice& device);
};

struct PlacedText {
    int x = 0;
    QString text;
    int line = 0;  // the row's first line is 0; a row that does not fit goes on below it
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct RowPlacement {
    std::vector<PlacedText> texts;  // left to right, line by line, empty texts left out
    int lines = 1;                  // the lines the row takes
    int next = 0;                   // the x after the last field, as the fields advance it
};

// Where the fields of a row stand between `start` and `end`: each field after the one before and
// its gap, the size right-aligned in its field, every field at least as wide as its own text, so
// no short name, size, date or attributes is ever cut. The long name has the room measured for
// it, less what wider texts of this row take, less what would pass `end`: it alone is cut. Where
// the other fields do not fit on one line even without it, the row goes on in further lines
// from `start`: the short name and the long name on the first (the long name taking the rest
// of that line), the other fields after them, each on the line where it still fits whole.
RowPlacement layOutRow(const RowTexts& row, const PageState& state, const FieldWidths& widths,
                       int start, int end, PageDevice& device);

}  // namespace ostrivel
