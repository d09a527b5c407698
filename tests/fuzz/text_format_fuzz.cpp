// SPDX-License-Identifier: GPL-3.0-or-later
// The number, count and date texts: the digits of a number or a 128-bit count come back when the
// separators are taken out, the groups are threes after a first group of one to three, and the date
// texts give back the date and time they were made from.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdio>
#include <cstdlib>

#include "engine/listing/text_format.h"
#include "tests/engine/row_texts.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& text) {
    std::fprintf(stderr, "%s: '%s'\n", what, text.toUtf8().constData());
    std::abort();
}

// A separator a locale could give: never a digit or a minus sign.
QChar separatorFrom(FuzzedDataProvider& data) {
    static const char16_t kSeparators[] = {u',',  u'.', u' ', u'\u00a0', u'\u202f',
                                           u'\'', u'/', u':', u'-'};
    const char16_t c = kSeparators[data.ConsumeIntegralInRange<size_t>(0, 8)];
    return QChar(c);
}

void checkNumber(qint64 value, QChar thousands) {
    const QString text = ostrivel::numberText(value, thousands);
    QStringView digits(text);
    if (value < 0) {
        if (!digits.startsWith(u'-')) {
            fail("a negative number without its sign", text);
        }
        digits = digits.mid(1);
    }
    // Groups of three from the right, the first of one to three digits.
    const QList<QStringView> groups = digits.split(thousands);
    QString joined;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype length = groups[i].size();
        if ((i == 0 && (length < 1 || length > 3)) || (i > 0 && length != 3)) {
            fail("wrongly grouped", text);
        }
        for (const QChar c : groups[i]) {
            if (!c.isDigit() || c.unicode() > u'9') {
                fail("not a digit", text);
            }
        }
        joined += groups[i];
    }
    if ((value < 0 ? u'-' + joined : joined) != QString::number(value)) {
        fail("other digits", text);
    }
}

// Any 128-bit count, from two 64-bit halves.
ostrivel::CountValue countFrom(FuzzedDataProvider& data) {
    const auto high = data.ConsumeIntegral<quint64>();
    const auto low = data.ConsumeIntegral<quint64>();
    return (ostrivel::CountValue{high} << 64) | low;
}

// The digits of a count, worked out in another way: in parts below 10^18, each of which
// QString::number writes, the lower ones padded to eighteen digits.
QString countDigits(ostrivel::CountValue value) {
    constexpr quint64 kPart = 1'000'000'000'000'000'000ULL;
    const auto low = static_cast<quint64>(value % kPart);
    const ostrivel::CountValue rest = value / kPart;
    const auto middle = static_cast<quint64>(rest % kPart);
    const auto high = static_cast<quint64>(rest / kPart);
    const auto padded = [](quint64 part) {
        return QStringLiteral("%1").arg(part, 18, 10, QLatin1Char('0'));
    };
    if (high != 0) {
        return QString::number(high) + padded(middle) + padded(low);
    }
    return middle != 0 ? QString::number(middle) + padded(low) : QString::number(low);
}

void checkCount(ostrivel::CountValue value, QChar thousands) {
    const QString text = ostrivel::countText(value, thousands);
    const QList<QStringView> groups = QStringView(text).split(thousands);
    QString joined;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype length = groups[i].size();
        if ((i == 0 && (length < 1 || length > 3)) || (i > 0 && length != 3)) {
            fail("a count wrongly grouped", text);
        }
        joined += groups[i];
    }
    if (joined != countDigits(value)) {
        fail("a count with other digits", text);
    }
}

void checkDates(const QDate& date, const QTime& time, const ostrivel::LocaleSeparators& s) {
    const QString text = ostrivel::dateTimeText(date, time, s);
    // "mm/dd/yy  h:mmam/pm"
    const QString expected =
        QStringLiteral("%1%2%3%4%5  %6%7%8%9")
            .arg(date.month(), 2, 10, QLatin1Char('0'))
            .arg(s.date)
            .arg(date.day(), 2, 10, QLatin1Char('0'))
            .arg(s.date)
            .arg(((date.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'))
            .arg(time.hour() % 12 == 0 ? 12 : time.hour() % 12)
            .arg(s.time)
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
    if (text != expected) {
        fail("date text", text + QStringLiteral(" for ") + date.toString(Qt::ISODate));
    }
    // "yyyymmddhhmm": the year in at least four digits, a minus sign before it for years
    // before the common era, then two digits each.
    const QString key = ostrivel::testing::dateKeyText(date, time);
    const int year = date.year();
    const QString yearText =
        (year < 0 ? QStringLiteral("-") : QString()) +
        QStringLiteral("%1").arg(year < 0 ? -year : year, 4, 10, QLatin1Char('0'));
    const QString tail = key.mid(yearText.size());
    if (!key.startsWith(yearText) || tail.size() != 8 ||
        tail != date.toString(QStringLiteral("MMdd")) + time.toString(QStringLiteral("HHmm"))) {
        fail("date key", key + QStringLiteral(" for ") + QString::number(year) + u' ' +
                             QString::number(date.month()) + u' ' + QString::number(date.day()) +
                             u' ' + time.toString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    const QChar thousands = separatorFrom(data);
    const qint64 number = data.ConsumeIntegral<qint64>();
    checkNumber(number, thousands);
    const ostrivel::CountValue files = countFrom(data);
    const ostrivel::CountValue bytesCount = countFrom(data);
    checkCount(files, thousands);
    checkCount(bytesCount, thousands);
    const QString counts = ostrivel::countsText({files, bytesCount}, thousands);
    if (counts != ostrivel::countText(files, thousands) + QStringLiteral(" files;  ") +
                      ostrivel::countText(bytesCount, thousands) + QStringLiteral(" bytes")) {
        fail("counts text", counts);
    }

    ostrivel::LocaleSeparators separators;
    separators.date = separatorFrom(data);
    separators.time = separatorFrom(data);
    // Any day of a wide span of years, and any minute of it.
    static const qint64 kFirstDay = QDate(-100000, 1, 1).toJulianDay();
    static const qint64 kLastDay = QDate(100000, 12, 31).toJulianDay();
    const QDate date =
        QDate::fromJulianDay(data.ConsumeIntegralInRange<qint64>(kFirstDay, kLastDay));
    const QTime time(data.ConsumeIntegralInRange<int>(0, 23),
                     data.ConsumeIntegralInRange<int>(0, 59));
    if (date.isValid()) {
        checkDates(date, time, separators);
    }
    return 0;
}
