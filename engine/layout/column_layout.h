// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/layout/page_state.h"
#include "engine/layout/row_layout.h"
#include "engine/listing/listing_settings.h"

namespace ostrivel {

// Where column `index` (from 0) of a line of `count` columns starts: the left margin, then every
// 3.75 inches for two columns and every 1.75 inches for four.
int columnStart(const PageState& state, int index, int count);

// The x that the texts of column `index` end by: half a gap before the next column starts, the
// least room a row leaves between two texts, or the row's end for the last column.
int columnEnd(const PageState& state, int index, int count);

// `count` columns, or fewer where a column's fields, with the gaps between them, would run into
// the next column or past the row's end: four become two, and two become one, until the fields
// fit. The fields take `widths`: those measured for the job, widened to the block's own texts;
// a long name, which only one column prints, takes no part.
int columnsThatFit(const PageState& state, int count, const RowFields& fields,
                   const FieldWidths& widths);

}  // namespace ostrivel
