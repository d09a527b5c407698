// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text_format.h"

#include <array>

#include "engine/directory_enumeration.h"

namespace ostrivel {

namespace {

// Turns counts, dates, attribute bits and sort fields into text, keeping no state between calls.
// Signed and unsigned numbers end in the same digit loop, which sees only a magnitude, so a minus
// sign is put in front afterwards. The caller supplies the separators, while words such as "files"
// and "am" are fixed.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The decimal digits of `value` with `thousands` between groups of three from the right.
QString groupedDigits(CountValue value, QChar thousands) {
    // 39 digits and 12 separators hold the largest value; filled from the right.
    std::array<char16_t, 52> text{};
    // Index of the first character written; it starts one past the end, so each store decrements
    // it first.
    std::size_t at = text.size();
    int inGroup = 0;
    // The body runs before the test, so 0 gives "0" and not an empty text.
    do {
        // A separator goes in only once a further digit is due, so 123456 gets one separator and
        // none in front.
        if (inGroup == 3) {
            text[--at] = thousands.unicode();
            inGroup = 0;
        }
        text[--at] = static_cast<char16_t>(u'0' + static_cast<int>(value % 10));
        value /= 10;
        ++inGroup;
    } while (value != 0);
    return QStringView(text.data() + at, text.data() + text.size()).toString();
}

}  // namespace

QString numberText(qint64 value, QChar thousands) {
    // Work on the magnitude as unsigned so the most negative value has digits too.
    const quint64 magnitude =
        value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    const QString digits = groupedDigits(magnitude, thousands);
    return value < 0 ? u'-' + digits : digits;
}

QString countText(CountValue value, QChar thousands) {
    return groupedDigits(value, thousands);
}

QString countsText(const Counts& counts, QChar thousands) {
    return countText(counts.files, thousands) + QStringLiteral(" files;  ") +
           countText(counts.bytes, thousands) + QStringLiteral(" bytes");
}

QString dateTimeText(const QDate& date, const QTime& time, const LocaleSeparators& separators) {
    const int hour = time.hour();
    // Hours 0 and 12 both read 12: 0 gives 12 am, 12 gives 12 pm and 13 gives 1 pm.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // Adding 100 keeps the remainder of a negative year from being negative: -5 gives 95, and 2024
    // still gives 24.
    return twoDigits(date.month()) + separators.date + twoDigits(date.day()) + separators.date +
           twoDigits(((date.year() % 100) + 100) % 100) + QStringLiteral("  ") +
           QString::number(hour12) + separators.time + twoDigits(time.minute()) +
           (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// The letters keep the order R, H, S, A; other bits are ignored, and none of the four gives an
// empty text.
QString attributeLetters(quint32 bits) {
    QString letters;
    if ((bits & kReadOnly) != 0) {
        letters += u'R';
    }
    if ((bits & kHidden) != 0) {
        letters += u'H';
    }
    if ((bits & kSystem) != 0) {
        letters += u'S';
    }
    if ((bits & kArchive) != 0) {
        letters += u'A';
    }
    return letters;
}

QString sortFieldName(SortField field) {
    switch (field) {
        case SortField::None:
            return {};
        case SortField::ShortName:
            return QStringLiteral("Short Name");
        case SortField::LongName:
            return QStringLiteral("Long Name");
        case SortField::Extension:
            return QStringLiteral("Extension");
        case SortField::Size:
            return QStringLiteral("Size");
        case SortField::DateTime:
            return QStringLiteral("Date/Time");
    }
    return {};
}

}  // namespace ostrivel
