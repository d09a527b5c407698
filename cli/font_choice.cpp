/*
 * Matches printing family names against Qt's font database, asked anew at each call.
 */
#include "cli/font_choice.h"

#include <QFontDatabase>
#include <QStringList>

namespace ostrivel::cli {

QString defaultFontFamily() {
    return QFontDatabase::families().contains(QStringLiteral("Arial")) ? QStringLiteral("Arial")
                                                                       : QString();
}

std::optional<QString> installedFamily(const QString& requested) {
    if (requested.isEmpty()) {
        return QString();
    }
    const QStringList families = QFontDatabase::families();
    if (families.contains(requested)) {
        return requested;
    }
    // Reached only without an exact match, so of two names that differ in case alone each can
    // still be chosen; otherwise the first one listed wins.
    for (const QString& family : families) {
        if (family.compare(requested, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    return std::nullopt;
}

}  // namespace ostrivel::cli
