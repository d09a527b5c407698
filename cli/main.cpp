// ostrivel-print: the listing of a directory tree on a printer or into a PDF, from the command
// line.
#include <QGuiApplication>
#include <QtGlobal>

#include "cli/cli_options.h"
#include "cli/print_command.h"
#include "engine/open_file_limit.h"

namespace {

// Qt warns at start-up when XDG_RUNTIME_DIR is unset, as it is under cron, sudo or a container;
// the program uses no runtime folder, so that warning would only be noise between its messages.
QtMessageHandler qtHandler = nullptr;

void quietMessageHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) {
        return;
    }
    qtHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace ostrivel::cli;
    const ParsedCommandLine parsed = parseCommandLine(argc, argv);
    if (!parsed.options) {
        return parsed.exitCode;
    }
    // The program never shows a window: without a platform of the user's choice it needs no
    // display at all, and a stale DISPLAY cannot stop it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qtHandler = qInstallMessageHandler(quietMessageHandler);
    // Qt sees none of the program's arguments, so none of them is taken for one of its own.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QString::fromLatin1(kProgramName));
    ostrivel::raiseOpenFileLimit();
    return runPrintCommand(*parsed.options);
}
