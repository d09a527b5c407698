// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/page_drawing.h"

#include <QString>

namespace ostrivel::testing {

// Changes page only between two pages, so three pages take two newPage() calls; with an open job
// the first text lands on its current page.
void drawPages(PageDevice& device, int pages) {
    if (!device.printing()) {
        device.begin();
    }
    for (int page = 0; page < pages; ++page) {
        if (page > 0) {
            device.newPage();
        }
        device.drawText(300, 300, QStringLiteral("page %1").arg(page + 1));
    }
}

}  // namespace ostrivel::testing
