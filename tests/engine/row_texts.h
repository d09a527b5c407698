#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "engine/file_row.h"
#include "engine/local_time.h"

namespace ostrivel::testing {

// "yyyymmddhhmm" on the 24-hour clock: a form of a row's local time that a test can state.
inline QString dateKeyText(const QDate& date, const QTime& time) {
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) +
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
