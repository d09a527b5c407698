// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "print/common/exchange_budget.h"

namespace ostrivel {

// What bounds a hand-over of a finished job: how long the exchanges with the print server may
// take, and a check, polled many times a second while the hand-over waits, that says the user
// cancelled. The check may be called from whatever thread runs the hand-over and from the
// watchdog thread of a print-server exchange, so it must be safe there (an atomic flag, a flag
// set by a signal handler).
struct HandOverControl {
    std::function<bool()> cancelled;
    // With a budget, every exchange made under this control and its copies draws on it, so all
    // of them together take at most what it was given (a run's --timeout); without one, each
    // connection to the server may take answerTimeout of its own.
    std::chrono::milliseconds answerTimeout{std::chrono::seconds(30)};
    std::shared_ptr<ExchangeBudget> budget;

    bool isCancelled() const { return cancelled && cancelled(); }
    // The time the next exchange may take.
    std::chrono::nanoseconds allowance() const { return budget ? budget->left() : answerTimeout; }
};

}  // namespace ostrivel
