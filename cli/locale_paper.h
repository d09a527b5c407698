// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageSize>

namespace ostrivel::cli {

// The locale's paper (LC_PAPER): Letter where it is 8.5 x 11 inches, A4 otherwise.
QPageSize::PageSizeId localePaper();

}  // namespace ostrivel::cli
