// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace ostrivel {

// Runs `work` on a thread of its own while the calling (GUI) thread goes on handling its events,
// and returns once the work is done; an exception the work throws is thrown again here. The work
// must touch no widget. The wait does not end early when the application has been asked to quit:
// what the work holds (a print job on its way out) is finished first.
void callOffThread(const std::function<void()>& work);

}  // namespace ostrivel
