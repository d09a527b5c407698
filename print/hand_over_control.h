#pragma once

#include <chrono>
#include <functional>

namespace ostrivel {

// What bounds a hand-over of a finished job: how long the other side may stay silent, and a
// check, polled a few times a second while the hand-over waits, that says the user cancelled.
// The check may be called from whatever thread runs the hand-over, so it must be safe there (an
// atomic flag, a flag set by a signal handler).
struct HandOverControl {
    std::function<bool()> cancelled;
    std::chrono::milliseconds answerTimeout{std::chrono::seconds(30)};

    bool isCancelled() const { return cancelled && cancelled(); }
};

}  // namespace ostrivel
