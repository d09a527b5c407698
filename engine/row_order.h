#pragma once

#include <QByteArray>

#include "engine/collation.h"
#include "engine/file_row.h"
#include "engine/listing_settings.h"

namespace ostrivel {

// The collation key of the caption that the sort field `field` picks for `row`: its short name,
// long name, extension key, size or date. SortField::None gives the same key to every row.
QByteArray captionKey(const FileRow& row, SortField field, const Collator& collator);

// Orders the rows by their sort keys. Stable either way: rows with equal keys keep their scan
// order.
void orderRows(RowStore& store, SortOrder order);

}  // namespace ostrivel
