// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "engine/listing/file_row.h"
#include "engine/listing/listing_settings.h"
#include "engine/text/locale_separators.h"

namespace ostrivel {

// The fields a row shows, as the settings say at one moment: the printout reads them for every
// row, so a box ticked during a pause shows from the next row on; an export reads them once as
// it opens, so every row of a file has the same cells.
struct RowFields {
    bool shortName = false;
    bool longName = false;
    bool size = false;
    bool date = false;
    bool attributes = false;

    static RowFields of(const ListingSettings& settings);
    friend bool operator==(const RowFields&, const RowFields&) = default;
};

// The texts of one row's fields as a person reads them, on paper and in the text and HTML
// exports: names with what would hide or reorder text shown as U+FFFD, the size grouped, the
// date on the 12-hour clock, "?" for what could not be read. A field that is not shown is
// nothing and takes no room; an empty text (a time the zone cannot place) keeps its room.
struct RowTexts {
    std::optional<QString> shortName;
    std::optional<QString> longName;
    std::optional<QString> size;
    std::optional<QString> date;
    std::optional<QString> attributes;
};

// The one maker of a row's shown texts, for every output that shows them.
RowTexts rowTexts(const FileRow& row, const RowFields& fields, const LocaleSeparators& separators);

}  // namespace ostrivel
