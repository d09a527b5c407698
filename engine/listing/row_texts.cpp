// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/row_texts.h"

#include "engine/listing/text_format.h"
#include "engine/text/display_name.h"

namespace ostrivel {

// Takes the field choices from the settings in one go, in the order RowFields declares them, then
// fills just the chosen texts of a row and leaves the others without a value.
RowFields RowFields::of(const ListingSettings& settings) {
    return {settings.shortNameOn(), settings.longNameOn(), settings.sizeOn(), settings.dateOn(),
            settings.attributesOn()};
}

RowTexts rowTexts(const FileRow& row, const RowFields& fields, const LocaleSeparators& separators) {
    RowTexts texts;
    if (fields.shortName) {
        texts.shortName = displayName(row.shortName());
    }
    if (fields.longName) {
        texts.longName = displayName(row.longName());
    }
    if (fields.size) {
        // An unread row holds size 0, so the flag decides, or it would look like an empty file.
        texts.size = row.detailsRead() ? numberText(row.sizeBytes(), separators.thousands)
                                       : QStringLiteral("?");
    }
    if (fields.date) {
        texts.date = row.dateText(separators);
    }
    if (fields.attributes) {
        texts.attributes = attributeLetters(row.attributes());
    }
    return texts;
}

}  // namespace ostrivel
