// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/file_row.h"

#include "engine/listing/text_format.h"
#include "engine/text/path_text.h"
#include "engine/text/short_name.h"

namespace ostrivel {

void FileRow::setNames(const QString& name, const QString& alternateName) {
    hasRealAlternate_ = !alternateName.isEmpty();
    hasRaw_ = false;
    names_ = hasRealAlternate_ ? name + QChar(u'\0') + alternateName + QChar(u'\0') : name;
    generatedNumber_ = 0;
}

void FileRow::setRawName(const QByteArray& raw) {
    if (raw.isValidUtf8()) {
        return;
    }
    if (!hasRealAlternate_) {
        names_ += QChar(u'\0');
        names_ += QChar(u'\0');
    }
    names_ += pathFromBytes(raw);
    hasRaw_ = true;
}

// Part 1 is the real alternate name, part 2 the raw name's text.
QString FileRow::extra(int part) const {
    return names_.section(QChar(u'\0'), part, part);
}

QString FileRow::name() const {
    return hasRealAlternate_ || hasRaw_ ? names_.left(names_.indexOf(QChar(u'\0'))) : names_;
}

QByteArray FileRow::rawName() const {
    return hasRaw_ ? bytesFromPath(extra(2)) : name().toUtf8();
}

QString FileRow::shortName() const {
    if (hasRealAlternate_) {
        return extra(1);
    }
    return generatedNumber_ != 0 ? generatedShortName(name(), generatedNumber_) : name();
}

QString FileRow::longName() const {
    return hasRealAlternate_ || generatedNumber_ != 0 ? name() : QString();
}

QString FileRow::extensionKey() const {
    const QString whole = name();
    const qsizetype lastDot = whole.lastIndexOf(u'.');
    const QString extension = lastDot < 0 ? QString() : whole.mid(lastDot);
    const qsizetype firstDot = whole.indexOf(u'.');
    return extension.leftJustified(4) + (firstDot < 0 ? whole : whole.left(firstDot));
}

QString FileRow::dateText() const {
    if (!detailsRead_) {
        return QStringLiteral("?");
    }
    return hasTime_ ? dateTimeText(dateOf(minutes_), timeOf(minutes_), separators_) : QString();
}

}  // namespace ostrivel
