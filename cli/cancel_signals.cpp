// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cancel_signals.h"

namespace ostrivel::cli {

namespace {

// A signal handler can only reach state through static objects of this type; they are the one
// piece of global state of the program, written by the handler and read between pauses. The
// pending one is lowered by the pause that answers it; the other stays up for the rest of the
// run, so a wait that begins after that pause (the job's hand-over) still sees the cancel.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t anySignal = 0;

extern "C" void onCancelSignal(int number) {
    pendingSignal = number;
    anySignal = number;
}

}  // namespace

CancelSignals::CancelSignals() {
    pendingSignal = 0;
    anySignal = 0;
    struct sigaction action {};
    action.sa_handler = onCancelSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &oldInterrupt_);
    sigaction(SIGTERM, &action, &oldTerminate_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &oldPipe_);
}

CancelSignals::~CancelSignals() {
    sigaction(SIGINT, &oldInterrupt_, nullptr);
    sigaction(SIGTERM, &oldTerminate_, nullptr);
    sigaction(SIGPIPE, &oldPipe_, nullptr);
}

bool CancelSignals::raised() const {
    return anySignal != 0;
}

bool CancelSignals::take() {
    const bool was = pendingSignal != 0;
    pendingSignal = 0;
    return was;
}

}  // namespace ostrivel::cli
