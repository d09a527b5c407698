#pragma once

#include <QLocale>

#include "engine/host.h"

namespace ostrivel {

// The group separator and the separators of the short date and time formats of `locale`, one
// character each; "," "/" ":" where the locale gives none.
LocaleSeparators localeSeparators(const QLocale& locale);

}  // namespace ostrivel
