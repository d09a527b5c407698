// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/text_format.h"

#include <array>
#include <utility>

#include "engine/fs/directory_enumeration.h"

namespace ostrivel {

namespace {

// The width of 2 is a minimum: 7 gives "07", while a longer value keeps all its characters.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The decimal digits of `value` with `thousands` between groups of three from the right.
QString groupedDigits(CountValue value, QChar thousands) {
    // 39 digits and 12 separators hold the largest value; filled from the right.
    std::array<char16_t, 52> text{};
    // Starts one past the end; each write steps back first, so `at` stays on the leftmost
    // character written.
    std::size_t at = text.size();
    int inGroup = 0;
    // The body runs at least once, so 0 yields "0" rather than an empty text.
    do {
        // The separator waits until another digit is due, so 123456 becomes "123,456" with none in
        // front.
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
    // For -1000 the cast wraps to 2^64 - 1000, and taking that from 0 wraps back to 1000; the sign
    // goes in front after the grouping.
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

namespace {

// The slow way, kept for the values no valid date and time have (an hour of -1).
QString anyDateTimeText(const QDate& date, const QTime& time, const LocaleSeparators& separators) {
    // An invalid time has hour and minute -1, and -1 % 12 stays -1, so the text ends in "-1:-1am".
    const int hour = time.hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(date.month()) + separators.date + twoDigits(date.day()) + separators.date +
           twoDigits(((date.year() % 100) + 100) % 100) + QStringLiteral("  ") +
           QString::number(hour12) + separators.time + twoDigits(time.minute()) +
           (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

// `value` must be 0 to 99, as each half becomes one digit character; the returned pointer is where
// the next character goes.
char16_t* putTwoDigits(char16_t* at, int value) {
    *at++ = static_cast<char16_t>(u'0' + value / 10);
    *at++ = static_cast<char16_t>(u'0' + value % 10);
    return at;
}

}  // namespace

// Every row of a listing has one: filled in place, it costs one allocation instead of a dozen.
QString dateTimeText(const QDate& date, const QTime& time, const LocaleSeparators& separators) {
    const int month = date.month();
    const int day = date.day();
    const int hour = time.hour();
    const int minute = time.minute();
    // Keeps the fields to what putTwoDigits and the buffer can take. An invalid date, whose parts
    // are 0, passes and prints as zeros; an invalid time takes the slow way.
    if (month < 0 || month > 99 || day < 0 || day > 99 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        return anyDateTimeText(date, time, separators);
    }
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // The longest text, one with a two-digit hour, takes 17 characters.
    std::array<char16_t, 20> text{};
    char16_t* at = putTwoDigits(text.data(), month);
    *at++ = separators.date.unicode();
    at = putTwoDigits(at, day);
    *at++ = separators.date.unicode();
    // A remainder keeps the sign of the year, so 100 is added before the second one: 1997 gives
    // 97, -5 gives 95.
    at = putTwoDigits(at, ((date.year() % 100) + 100) % 100);
    *at++ = u' ';
    *at++ = u' ';
    // hour12 is 1 to 12 here, so the tens digit can only be 1.
    if (hour12 >= 10) {
        *at++ = u'1';
    }
    *at++ = static_cast<char16_t>(u'0' + hour12 % 10);
    *at++ = separators.time.unicode();
    at = putTwoDigits(at, minute);
    *at++ = hour < 12 ? u'a' : u'p';
    *at++ = u'm';
    return QStringView(text.data(), at).toString();
}

QString attributeLetters(quint32 bits) {
    std::array<char16_t, 4> letters{};
    std::size_t count = 0;
    // The order of this table is the order of the letters: read-only plus archive gives "RA". A
    // further entry needs a larger `letters`, which has one place per entry.
    for (const auto& [bit, letter] : {std::pair{kReadOnly, u'R'}, std::pair{kHidden, u'H'},
                                      std::pair{kSystem, u'S'}, std::pair{kArchive, u'A'}}) {
        if ((bits & bit) != 0) {
            letters[count++] = letter;
        }
    }
    return QStringView(letters.data(), static_cast<qsizetype>(count)).toString();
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
