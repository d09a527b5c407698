// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "engine/listing/file_row.h"
#include "engine/listing/listing_settings.h"
#include "engine/text/collation.h"

namespace ostrivel {

// The sort key of `row` for the sort field `field`: the collation key of its short name, long
// name or extension key, or the ordered bytes of its size or date. SortField::None gives the same
// key to every row.
QByteArray sortKeyFor(const FileRow& row, SortField field, const Collator& collator);

// Orders the rows by their sort keys. Stable either way: rows with equal keys keep their scan
// order.
void orderRows(RowStore& store, SortOrder order);

}  // namespace ostrivel
