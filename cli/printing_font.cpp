// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printing_font.h"

#include "engine/text/font_families.h"

namespace ostrivel::cli {

QString defaultFontFamily() {
    return defaultFamily(installedFamilies());
}

std::optional<QString> installedFamily(const QString& requested) {
    // Returning before the lookup keeps an empty request an engaged optional, distinct from
    // nullopt, and spares the query of installed families.
    if (requested.isEmpty()) {
        return QString();
    }
    return familyFor(requested, installedFamilies());
}

}  // namespace ostrivel::cli
