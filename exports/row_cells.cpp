// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/row_cells.h"

#include <QStringList>

#include "engine/listing/text_format.h"

namespace ostrivel {

QStringList columnHeaders(const RowFields& fields) {
    QStringList headers;
    const auto add = [&headers](bool on, const char* name) {
        if (on) {
            headers << QString::fromLatin1(name);
        }
    };
    add(fields.shortName, kShortNameHeader);
    add(fields.longName, kLongNameHeader);
    add(fields.size, kSizeHeader);
    add(fields.date, kDateHeader);
    add(fields.attributes, kAttributesHeader);
    return headers;
}

QString orderText(SortField field, SortOrder order) {
    const QString direction =
        order == SortOrder::Ascending ? QStringLiteral("ascending") : QStringLiteral("descending");
    const QString name = sortFieldName(field);
    // A field without a name gives the direction alone, with no stray comma before it.
    return name.isEmpty() ? direction : name + QStringLiteral(", ") + direction;
}

}  // namespace ostrivel
