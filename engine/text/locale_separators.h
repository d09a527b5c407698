// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLocale>

namespace ostrivel {

// Single-character separators of the system locale, "," "/" ":" where it gives none.
struct LocaleSeparators {
    QChar thousands = u',';
    QChar date = u'/';
    QChar time = u':';
    friend bool operator==(const LocaleSeparators&, const LocaleSeparators&) = default;
};

// The group separator and the separators of the short date and time formats of `locale`, one
// character each; "," "/" ":" where the locale gives none.
LocaleSeparators localeSeparators(const QLocale& locale);

}  // namespace ostrivel
