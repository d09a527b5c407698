// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/row_cells.h"

#include <QStringList>

#include "engine/listing/text_format.h"
#include "engine/text/display_name.h"

namespace ostrivel {

QStringList columnHeaders(const ExportFields& fields) {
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
    return name.isEmpty() ? direction : name + QStringLiteral(", ") + direction;
}

ShownRow shownRow(const FileRow& row, const ExportFields& fields,
                  const LocaleSeparators& separators) {
    ShownRow shown;
    if (fields.shortName) {
        shown.shortName = displayName(row.shortName());
    }
    if (fields.longName) {
        shown.longName = displayName(row.longName());
    }
    if (fields.size) {
        shown.size = row.detailsRead() ? numberText(row.sizeBytes(), separators.thousands)
                                       : QStringLiteral("?");
    }
    if (fields.date) {
        shown.date = row.dateText();
    }
    if (fields.attributes) {
        shown.attributes = attributeLetters(row.attributes());
    }
    return shown;
}

}  // namespace ostrivel
