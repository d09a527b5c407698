// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

namespace ostrivel {

// What bounds a hand-over of a finished job: how long one exchange with the print server may
// take in all, and a check, polled many times a second while the hand-over waits, that says the
// user cancelled. The check may be called from whatever thread runs the hand-over and from the
// watchdog thread of a print-server exchange, so it must be safe there (an atomic flag, a flag
// set by a signal handler).
struct HandOverControl {
    std::function<bool()> cancelled;
    std::chrono::milliseconds answerTimeout{std::chrono::seconds(30)};

    bool isCancelled() const { return cancelled && cancelled(); }
};

}  // namespace ostrivel
