// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <memory>
#include <optional>

namespace ostrivel {

// Where the font box gets its families. Tests put their own in place to offer names such as
// "arial" or "Arial Narrow" that the machine's font database may not have.
class FontSource {
  public:
    virtual ~FontSource() = default;
    // The family names, in any order. Throws EngineError when no list can be had.
    virtual QStringList families() = 0;
    // The family that stands in for `name` with the same metrics; fontconfig's answer unless a
    // test gives another.
    virtual std::optional<QString> metricSubstitute(const QString& name);
};

// The families of Qt's font database, which the PDF writer and the printer draw with.
std::unique_ptr<FontSource> makeSystemFontSource();

// The names as the font box lists them: each family once by its plain name, sorted without
// regard to case.
QStringList sortedFontNames(const QStringList& names);

// Index of the family the box starts on: "Arial" where the box lists exactly that name, else
// Arial's metric-compatible substitute (`source` tells which) where it is listed; -1 when
// neither is.
int indexOfDefaultFamily(const QStringList& sortedNames, FontSource& source);

}  // namespace ostrivel
