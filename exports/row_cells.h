// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "engine/listing/listing_settings.h"
#include "engine/listing/row_texts.h"

namespace ostrivel {

// The column names of the exports, in the printout's order of the fields.
inline constexpr const char* kShortNameHeader = "Short Name";
inline constexpr const char* kLongNameHeader = "Long Name";
inline constexpr const char* kSizeHeader = "Size";
inline constexpr const char* kDateHeader = "Date/Time";
inline constexpr const char* kAttributesHeader = "Attributes";

// The names of the chosen columns, in order.
QStringList columnHeaders(const RowFields& fields);

// "Short Name, ascending": the order the rows were put in.
QString orderText(SortField field, SortOrder order);

}  // namespace ostrivel
