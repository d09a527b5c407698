/*
 * Turns epoch seconds into a single count of minutes on the local clock, and that count back into
 * a date and a time of day. The count starts at midnight of 1970-01-01 as the wall clock reads, so
 * dateOf and timeOf need no time zone. Seconds within the minute are dropped.
 */
#include "engine/local_time.h"

#include <ctime>

namespace ostrivel {

namespace {

constexpr qint64 kMinutesPerDay = qint64{24} * 60;
constexpr qint64 kJulianDayOfEpoch = 2440588;  // 1970-01-01

// Days from 1970-01-01 to the proleptic Gregorian date (year 0 is 1 BC), after H. Hinnant.
qint64 daysFromCivil(qint64 year, qint64 month, qint64 day) {
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    // Counts the year from March, which puts the leap day last: March 1 gives 0, January 1 gives
    // 306.
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

qint64 floorDiv(qint64 a, qint64 b) {
    // Rounds down where C++ division rounds towards zero, so minute -1 is 23:59 of the day before,
    // not a negative time.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<LocalMinutes> localMinutesOf(qint64 epochSeconds) {
    const auto seconds = static_cast<time_t>(epochSeconds);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return std::nullopt;
    }
    const qint64 days =
        daysFromCivil(qint64{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday);
    return days * kMinutesPerDay + qint64{local.tm_hour} * 60 + local.tm_min;
}

QDate dateOf(LocalMinutes minutes) {
    return QDate::fromJulianDay(floorDiv(minutes, kMinutesPerDay) + kJulianDayOfEpoch);
}

QTime timeOf(LocalMinutes minutes) {
    const qint64 ofDay = minutes - floorDiv(minutes, kMinutesPerDay) * kMinutesPerDay;
    return {static_cast<int>(ofDay / 60), static_cast<int>(ofDay % 60)};
}

}  // namespace ostrivel
