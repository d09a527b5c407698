// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QTime>
#include <optional>

namespace ostrivel {

// A local date and time to the minute, as minutes since 1970-01-01 00:00 on the local clock.
// Whole numbers order the moments the way the date key "yyyymmddhhmm" does, for any year.
using LocalMinutes = qint64;

// A local time to the minute with the time zone's offset from UTC at that moment, in minutes.
struct LocalTime {
    LocalMinutes minutes = 0;
    int utcOffsetMinutes = 0;
    int utcOffsetSeconds = 0;  // the same offset to the second, as local mean time has it
};

// The local time of `epochSeconds` (st_mtime) through the system's time zone, seconds dropped;
// nothing when the time zone cannot say (a time beyond the calendar's range).
std::optional<LocalTime> localTimeOf(qint64 epochSeconds);

QDate dateOf(LocalMinutes minutes);
QTime timeOf(LocalMinutes minutes);

}  // namespace ostrivel
