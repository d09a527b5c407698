#include "cli/cancel_signals.h"

namespace ostrivel::cli {

namespace {

// A signal handler can only reach state through a static object of this type; it is the one
// piece of global state of the program, written by the handler and read between pauses.
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void onCancelSignal(int number) {
    receivedSignal = number;
}

}  // namespace

CancelSignals::CancelSignals() {
    receivedSignal = 0;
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
    return receivedSignal != 0;
}

bool CancelSignals::take() {
    const bool was = receivedSignal != 0;
    receivedSignal = 0;
    return was;
}

}  // namespace ostrivel::cli
