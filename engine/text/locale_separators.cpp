// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/locale_separators.h"

namespace ostrivel {

namespace {

// The first character of a format that is neither a field letter nor a blank nor quoted text.
QChar firstSeparator(const QString& format, QChar fallback) {
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && !c.isLetter() && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

}  // namespace

LocaleSeparators localeSeparators(const QLocale& locale) {
    LocaleSeparators separators;
    const QString group = locale.groupSeparator();
    if (!group.isEmpty()) {
        separators.thousands = group.front();
    }
    separators.date = firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
    separators.time = firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
    return separators;
}

}  // namespace ostrivel
