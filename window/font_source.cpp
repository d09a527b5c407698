// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/font_source.h"

#include <QFontDatabase>

#include "engine/text/font_families.h"

namespace ostrivel {

namespace {

// The window lists what Qt's font database has, which its GUI application object reads.
class SystemFontSource : public FontSource {
  public:
    QStringList families() override {
        QStringList families;
        for (const QString& family : QFontDatabase::families()) {
            // Private families are the system's own and not meant to be offered to users.
            if (!QFontDatabase::isPrivateFamily(family)) {
                families << family;
            }
        }
        return plainFamilyNames(families);
    }
};

}  // namespace

std::optional<QString> FontSource::metricSubstitute(const QString& name) {
    // The default answer; being virtual, it can be replaced by a source with its own substitutes.
    return metricCompatibleFamily(name);
}

std::unique_ptr<FontSource> makeSystemFontSource() {
    return std::make_unique<SystemFontSource>();
}

QStringList sortedFontNames(const QStringList& names) {
    return plainFamilyNames(names);
}

int indexOfDefaultFamily(const QStringList& sortedNames, FontSource& source) {
    // The substitute is asked of the source passed in, so an overridden metricSubstitute() decides
    // here too.
    const QString family = defaultFamily(
        sortedNames, [&source](const QString& name) { return source.metricSubstitute(name); });
    // An empty name means no default was found; otherwise the index is the position in the list as
    // given.
    return family.isEmpty() ? -1 : static_cast<int>(sortedNames.indexOf(family));
}

}  // namespace ostrivel
