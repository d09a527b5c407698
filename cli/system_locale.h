#pragma once

#include <QPageSize>

#include "engine/host.h"

namespace ostrivel::cli {

// The separators of the system locale: its group separator, and the separators of its short date
// and time formats; "," "/" ":" where it gives none.
LocaleSeparators systemSeparators();

// The locale's paper (LC_PAPER): Letter where it is 8.5 x 11 inches, A4 otherwise.
QPageSize::PageSizeId localePaper();

}  // namespace ostrivel::cli
