// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/cancel_signals.h"
#include "cli/cli_options.h"

namespace ostrivel::cli {

// Exit codes of ostrivel-print.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,
    kExitUnreadable = 2,  // printed, but some directories or files could not be read
    kExitCanceled = 130,  // as a shell reports a program ended by Ctrl+C
    // The reader of the output went away; main() then ends by SIGPIPE, as other tools do, and
    // the shell reports this same status.
    kExitReaderGone = 141,
};

// Prints the listing the options describe, with messages on standard error, and returns the
// exit code. Needs a QGuiApplication (fonts and the PDF writer). A signal caught by
// `cancelSignals` while it runs cancels the run.
int runPrintCommand(const CliOptions& options, CancelSignals& cancelSignals);

}  // namespace ostrivel::cli
