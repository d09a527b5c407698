#include "engine/text_format.h"

namespace ostrivel {

namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString numberText(qint64 value, QChar thousands) {
    // Work on the magnitude as unsigned so the most negative value has digits too.
    quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, thousands);
    }
    return value < 0 ? u'-' + digits : digits;
}

QString countsText(const Counts& counts, QChar thousands) {
    return numberText(counts.files, thousands) + QStringLiteral(" files;  ") +
           numberText(counts.bytes, thousands) + QStringLiteral(" bytes");
}

QString dateTimeText(const QDate& date, const QTime& time, const LocaleSeparators& separators) {
    const int hour = time.hour();
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return twoDigits(date.month()) + separators.date + twoDigits(date.day()) + separators.date +
           twoDigits(((date.year() % 100) + 100) % 100) + QStringLiteral("  ") +
           QString::number(hour12) + separators.time + twoDigits(time.minute()) +
           (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

}  // namespace ostrivel
