/*
 * Holds a row's name and its real alternate name in one string, split by a NUL, and cuts the
 * listing's texts from it on request. Without a real alternate, a nonzero generated number makes
 * the short name instead, and setNames clears that number, so it must be set afterwards.
 */
#include "engine/file_row.h"

#include "engine/short_name.h"
#include "engine/text_format.h"

namespace ostrivel {

void FileRow::setNames(const QString& name, const QString& alternateName) {
    hasRealAlternate_ = !alternateName.isEmpty();
    names_ = hasRealAlternate_ ? name + QChar(u'\0') + alternateName : name;
    generatedNumber_ = 0;
}

QString FileRow::name() const {
    return hasRealAlternate_ ? names_.left(names_.indexOf(QChar(u'\0'))) : names_;
}

QString FileRow::shortName() const {
    if (hasRealAlternate_) {
        return names_.mid(names_.indexOf(QChar(u'\0')) + 1);
    }
    return generatedNumber_ != 0 ? generatedShortName(names_, generatedNumber_) : names_;
}

QString FileRow::longName() const {
    return hasRealAlternate_ || generatedNumber_ != 0 ? name() : QString();
}

QString FileRow::extensionKey() const {
    const QString whole = name();
    const qsizetype lastDot = whole.lastIndexOf(u'.');
    const QString extension = lastDot < 0 ? QString() : whole.mid(lastDot);
    const qsizetype firstDot = whole.indexOf(u'.');
    // "a.tar.gz" gives ".gz a": last extension padded to four, then the part before the first dot.
    // Longer extensions are not cut.
    return extension.leftJustified(4) + (firstDot < 0 ? whole : whole.left(firstDot));
}

QString FileRow::dateText() const {
    if (!detailsRead_) {
        return QStringLiteral("?");
    }
    return hasTime_ ? dateTimeText(dateOf(minutes_), timeOf(minutes_), separators_) : QString();
}

}  // namespace ostrivel
