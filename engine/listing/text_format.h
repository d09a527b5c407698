// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include "engine/common/counts.h"
#include "engine/listing/listing_settings.h"
#include "engine/text/locale_separators.h"

namespace ostrivel {

// A whole number with its digits grouped in threes by `thousands`: "1,234,567", "-1,000", "0".
QString numberText(qint64 value, QChar thousands);
// A count grouped the same way, with every digit it has: "340,282,366,920,938,463,463,...".
QString countText(CountValue value, QChar thousands);

// "3 files;  1,236,801 bytes" (a semicolon and two blanks; no singular form).
QString countsText(const Counts& counts, QChar thousands);

// The heading's own names of the Sort By choices: "Short Name", "Long Name", "Extension",
// "Size", "Date/Time"; no selection names nothing.
QString sortFieldName(SortField field);

// The attribute bits as letters: "R" read-only, "H" hidden, "S" system, "A" archive, in that
// order; other bits show nothing.
QString attributeLetters(quint32 bits);

// "mm/dd/yy  h:mmam/pm" with the locale's date and time separators: "03/05/97  2:07pm".
QString dateTimeText(const QDate& date, const QTime& time, const LocaleSeparators& separators);

}  // namespace ostrivel
