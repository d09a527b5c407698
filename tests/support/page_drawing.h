// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/layout/page_device.h"

namespace ostrivel::testing {

// Writes `pages` pages with a line of text each on `device`, as a run would, beginning its job
// first unless one is open. The job stays open for the test to finish or abort.
void drawPages(PageDevice& device, int pages);

}  // namespace ostrivel::testing
