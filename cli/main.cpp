// SPDX-License-Identifier: GPL-3.0-or-later
// ostrivel-print: the listing of a directory tree on a printer or into a PDF, from the command
// line.
#include <QCoreApplication>
#include <QDir>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "cli/cancel_signals.h"
#include "cli/cli_options.h"
#include "cli/print_command.h"
#include "engine/fs/open_file_limit.h"
#include "translations/translators.h"

namespace {

// Parses the command line and runs it, with the application object and the catalogues of the
// user's language in place from the start, so that the usage errors speak that language too.
// `cancelSignals` is made once the command line is known to ask for a run.
int runCommandLine(int argc, char** argv,
                   std::optional<ostrivel::cli::CancelSignals>& cancelSignals) {
    using namespace ostrivel::cli;
    // The program never shows a window and reads its fonts through fontconfig, so it has no GUI
    // application object: no display platform is loaded (QT_QPA_PLATFORM cannot make it abort)
    // and no runtime folder is made. Qt sees none of the program's arguments, so none of them is
    // taken for one of its own.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    // The messages speak the user's language where the installed data folder has its catalogue.
    const QString dataDirectory =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral(OSTRIVEL_DATADIR_FROM_BINDIR)));
    const ostrivel::ProgramTranslators translators(ostrivel::catalogueFolders(dataDirectory));
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    cancelSignals.emplace();
    ostrivel::raiseOpenFileLimit();
    return runPrintCommand(*parsed.options, *cancelSignals);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ostrivel::cli;
    // Caught from before the run starts until the process is gone: a Ctrl+C that comes once the
    // run has ended, while Qt is torn down or the exit handlers run (LeakSanitizer's leak check
    // among them, a while in a sanitizer build), must not turn the outcome already reported into
    // a death by the signal. std::exit below leaves this object in place for that reason; it
    // owns nothing but the old handlers.
    std::optional<CancelSignals> cancelSignals;
    const int code = runCommandLine(argc, argv, cancelSignals);
    if (code == kExitReaderGone) {
        // Everything is cleaned up by now; end as a tool whose reader went away does.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    std::exit(code);
}
