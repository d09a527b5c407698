// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "engine/listing/file_row.h"
#include "engine/text/local_time.h"

namespace ostrivel::testing {

// "yyyymmddhhmm" on the 24-hour clock: a form of a row's local time that a test can state. A
// year past 9999 takes more digits, and one before the common era a minus sign before four
// digits: "-040710080000". QString::arg counts a minus sign into the width, so the sign is put
// before the digits.
inline QString dateKeyText(const QDate& date, const QTime& time) {
    const int year = date.year();
    return (year < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1").arg(year < 0 ? -year : year, 4, 10, QLatin1Char('0')) +
           QStringLiteral("%1%2%3%4")
               .arg(date.month(), 2, 10, QLatin1Char('0'))
               .arg(date.day(), 2, 10, QLatin1Char('0'))
               .arg(time.hour(), 2, 10, QLatin1Char('0'))
               .arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// The row's local time as its date key; empty when the lookup failed.
inline QString dateKey(const FileRow& row) {
    return row.hasTime() ? dateKeyText(dateOf(row.localMinutes()), timeOf(row.localMinutes()))
                         : QString();
}

}  // namespace ostrivel::testing
