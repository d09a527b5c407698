// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/local_time.h"

#include <chrono>
#include <ctime>

namespace ostrivel {

namespace {

namespace chr = std::chrono;

constexpr qint64 kMinutesPerDay = qint64{24} * 60;
constexpr qint64 kJulianDayOfEpoch = 2440588;  // 1970-01-01
// The Gregorian calendar repeats every 400 years, which are exactly this many days.
constexpr qint64 kDaysPer400Years = 146097;

qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (year 0 is 1 BC), as
// tm_year counts. <chrono>'s years stop at ±32767, which a 64-bit time_t goes beyond, so the
// year is brought into the first 400-year cycle and the cycles added back.
qint64 daysSinceEpoch(qint64 year, int month, int day) {
    const qint64 cycles = floorDiv(year, 400);
    const chr::year_month_day date{chr::year(static_cast<int>(year - cycles * 400)),
                                   chr::month(static_cast<unsigned>(month)),
                                   chr::day(static_cast<unsigned>(day))};
    return chr::sys_days(date).time_since_epoch().count() + cycles * kDaysPer400Years;
}

}  // namespace

std::optional<LocalTime> localTimeOf(qint64 epochSeconds) {
    const auto seconds = static_cast<time_t>(epochSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    const qint64 days =
        daysSinceEpoch(qint64{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday);
    // Offsets of local mean time have seconds; the minutes shown are whole, so is the offset.
    return LocalTime{days * kMinutesPerDay + qint64{local.tm_hour} * 60 + local.tm_min,
                     static_cast<int>(floorDiv(local.tm_gmtoff, 60)),
                     static_cast<int>(local.tm_gmtoff)};
}

QDate dateOf(LocalMinutes minutes) {
    return QDate::fromJulianDay(floorDiv(minutes, kMinutesPerDay) + kJulianDayOfEpoch);
}

QTime timeOf(LocalMinutes minutes) {
    const qint64 ofDay = minutes - floorDiv(minutes, kMinutesPerDay) * kMinutesPerDay;
    return {static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60)};
}

}  // namespace ostrivel
