// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/locale_paper.h"

#include <langinfo.h>

#include <cstdint>

namespace ostrivel::cli {

QPageSize::PageSizeId localePaper() {
    // glibc hands the paper's size in millimetres back as the pointer's value.
    const auto width = reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_WIDTH));
    const auto height = reinterpret_cast<std::uintptr_t>(nl_langinfo(_NL_PAPER_HEIGHT));
    return width == 216 && height == 279 ? QPageSize::Letter : QPageSize::A4;
}

}  // namespace ostrivel::cli
