// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>

namespace ostrivel::cli {

// SIGINT and SIGTERM as the cancel click: while an object of this class lives, either signal only
// raises a flag, which the run looks at in its message pauses. SIGPIPE is ignored meanwhile, so a
// reader that goes away is a failed write, after which the run cleans up before it ends. The old
// handlers come back when it is destroyed. At most one may live at a time.
class CancelSignals {
  public:
    CancelSignals();
    ~CancelSignals();
    CancelSignals(const CancelSignals&) = delete;
    CancelSignals& operator=(const CancelSignals&) = delete;

    // raised(): a signal has arrived during the run, for a wait (the print job's hand-over) that
    // polls it. take(): one has arrived since the last take(), for the pause that answers it.
    bool raised() const;
    bool take();

  private:
    struct sigaction oldInterrupt_ {};
    struct sigaction oldTerminate_ {};
    struct sigaction oldPipe_ {};
};

}  // namespace ostrivel::cli
