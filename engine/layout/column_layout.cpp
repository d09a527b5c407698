// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/column_layout.h"

#include "engine/layout/page_geometry.h"
#include "engine/layout/rounding.h"

namespace ostrivel {

namespace {

// The fields of one column side by side with a gap between each two.
int columnFieldsWidth(const PageState& state, const RowFields& fields, const FieldWidths& widths) {
    int width = 0;
    int count = 0;
    const auto add = [&](bool on, int fieldWidth) {
        if (on) {
            width += fieldWidth;
            ++count;
        }
    };
    add(fields.shortName, widths.shortName);
    add(fields.size, widths.size);
    add(fields.date, widths.date);
    add(fields.attributes, widths.attributes);
    // With no field on, the general formula would give minus one gap, hence the separate 0; three
    // fields take two gaps.
    return count == 0 ? 0 : width + (count - 1) * state.columnGap;
}

bool columnsFit(const PageState& state, int count, int fieldsWidth) {
    for (int index = 0; index < count; ++index) {
        // Every column is tested because the last one ends at the row's end, not at a neighbour;
        // fields ending exactly on the limit still fit.
        if (columnStart(state, index, count) + fieldsWidth > columnEnd(state, index, count)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int columnStart(const PageState& state, int index, int count) {
    if (count == 1) {
        return leftMargin(state);
    }
    const Extended& pitch =
        count == 2 ? factors::kThreeAndThreeQuarters : factors::kOneAndThreeQuarters;
    return roundedColumnStart(state.pixelsX, index + 1, pitch);
}

int columnEnd(const PageState& state, int index, int count) {
    if (index + 1 >= count) {
        return rowEnd(state);
    }
    // The halving drops a remainder, so a gap of 25 pixels takes 12 off.
    return columnStart(state, index + 1, count) - state.columnGap / 2;
}

int columnsThatFit(const PageState& state, int count, const RowFields& fields,
                   const FieldWidths& widths) {
    const int width = columnFieldsWidth(state, fields, widths);
    // A single column is accepted untested, so its fields may still be too wide.
    while (count > 1 && !columnsFit(state, count, width)) {
        // At 600 pixels per inch with a gap of 60, fields 1500 wide overrun four columns (1050 -
        // 30) but not the first of two (2250 - 30).
        count = count == 4 ? 2 : 1;
    }
    return count;
}

}  // namespace ostrivel
