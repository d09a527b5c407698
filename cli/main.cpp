// ostrivel-print: the listing of a directory tree on a printer or into a PDF, from the command
// line.
#include <QCoreApplication>
#include <csignal>

#include "cli/cli_options.h"
#include "cli/print_command.h"
#include "engine/open_file_limit.h"

int main(int argc, char** argv) {
    using namespace ostrivel::cli;
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    // The program never shows a window and reads its fonts through fontconfig, so it has no GUI
    // application object: no display platform is loaded (QT_QPA_PLATFORM cannot make it abort)
    // and no runtime folder is made. Qt sees none of the program's arguments, so none of them is
    // taken for one of its own.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kProgramName));
    ostrivel::raiseOpenFileLimit();
    const int code = runPrintCommand(*parsed.options);
    if (code == kExitReaderGone) {
        // Everything is cleaned up by now; end as a tool whose reader went away does.
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    return code;
}
