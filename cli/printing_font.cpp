// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printing_font.h"

#include "cli/font_list.h"
#include "engine/text/font_families.h"

namespace ostrivel::cli {

QString defaultFontFamily() {
    return defaultFamily(fontconfigFamilies());
}

std::optional<QString> installedFamily(const QString& requested) {
    if (requested.isEmpty()) {
        return QString();
    }
    return familyFor(requested, fontconfigFamilies());
}

}  // namespace ostrivel::cli
