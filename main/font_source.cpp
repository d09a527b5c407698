#include "main/font_source.h"

#include <QFontDatabase>
#include <algorithm>

namespace ostrivel {

namespace {

class SystemFontSource : public FontSource {
  public:
    QStringList families() override { return QFontDatabase::families(); }
};

}  // namespace

std::unique_ptr<FontSource> makeSystemFontSource() {
    return std::make_unique<SystemFontSource>();
}

QStringList sortedFontNames(QStringList names) {
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

int indexOfArial(const QStringList& sortedNames) {
    return static_cast<int>(sortedNames.indexOf(QStringLiteral("Arial")));
}

}  // namespace ostrivel
