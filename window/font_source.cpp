// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/font_source.h"

#include "engine/text/font_families.h"

namespace ostrivel {

namespace {

class SystemFontSource : public FontSource {
  public:
    QStringList families() override { return installedFamilies(); }
};

}  // namespace

std::optional<QString> FontSource::metricSubstitute(const QString& name) {
    return metricCompatibleFamily(name);
}

std::unique_ptr<FontSource> makeSystemFontSource() {
    return std::make_unique<SystemFontSource>();
}

QStringList sortedFontNames(const QStringList& names) {
    return plainFamilyNames(names);
}

int indexOfDefaultFamily(const QStringList& sortedNames, FontSource& source) {
    const QString family = defaultFamily(
        sortedNames, [&source](const QString& name) { return source.metricSubstitute(name); });
    return family.isEmpty() ? -1 : static_cast<int>(sortedNames.indexOf(family));
}

}  // namespace ostrivel
