#pragma once

#include <QStringList>
#include <memory>

namespace ostrivel {

// Where the font box gets its families. Tests put their own in place to offer names such as
// "arial" or "Arial Narrow" that the machine's font database may not have.
class FontSource {
  public:
    virtual ~FontSource() = default;
    // The family names, in any order. Throws EngineError when no list can be had.
    virtual QStringList families() = 0;
};

// The families of Qt's font database, which the PDF writer and the printer draw with.
std::unique_ptr<FontSource> makeSystemFontSource();

// The names as the font box lists them: sorted without regard to case, duplicates dropped.
QStringList sortedFontNames(QStringList names);

// Index of the entry that equals "Arial" exactly (case and length), -1 when none does.
int indexOfArial(const QStringList& sortedNames);

}  // namespace ostrivel
