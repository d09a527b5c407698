// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/startup.h"

#include <malloc.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <string_view>

#include "about/about_box.h"
#include "engine/fs/open_file_limit.h"
#include "translations/translators.h"
#include "window/private_qt_settings.h"

namespace ostrivel {

// Takes the program from its command line to its running windows. A caller can test the raw
// arguments first and have a text option answered without a GUI; otherwise runProgram() names the
// application, installs the translators, reads the arguments, and only then creates the windows
// and enters the event loop. Both paths share nameApplication() and parseCommandLine(), and the
// latter needs the application object to exist. The locals of runProgram() hold the translators,
// the settings folder and the windows, so their order of declaration matters: they are destroyed
// in reverse.
ProgramWindows::ProgramWindows() = default;
// The About box goes first: the main window holds a guarded pointer to it only.
ProgramWindows::~ProgramWindows() {
    aboutBox.reset();
    mainWindow.reset();
}

void tuneAllocatorForBigLists() {
    ::mallopt(M_MXFAST, 0);
}

// These setters are static and belong to QCoreApplication, so the text-only path can use them
// without a GUI application.
void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("ostrivel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.1"));
}

void configureApplication(QApplication& app) {
    nameApplication();
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrivel"));
    // Desktops match the window to its menu entry (and its icon) by the entry's file name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.ostrivel.Ostrivel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ostrivel/ostrivel.svg")));
    // The main window ends the program when it closes, whatever else is open.
    app.setQuitOnLastWindowClosed(false);
}

WindowServices programServices(const QString& dataDirectory) {
    WindowServices services;
    services.helpFileName = QStringLiteral("ostrivel.html");
    services.helpDirectories = {dataDirectory};
    services.toolTips = ToolTipTiming{true, 200, 32000};
    return services;
}

// The main window gets a plain pointer to the About box. Returning the struct moves the owning
// pointers at most, not the windows, so that pointer stays valid.
ProgramWindows createWindows(WindowServices services) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(std::move(services));
    windows.aboutBox = std::make_unique<AboutBox>();
    windows.mainWindow->setAboutBox(windows.aboutBox.get());
    return windows;
}

// Works on the raw argv, so no application object is needed yet. Matches are exact and the first
// decisive argument wins: "--help -- x" gives true, "-- --help" gives false.
bool asksOnlyForText(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            return false;  // what follows is a folder, whatever its name
        }
        if (argument == "--help" || argument == "-h" || argument == "-?" ||
            argument == "--help-all" || argument == "--version" || argument == "-v") {
            return true;
        }
    }
    return false;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "ostrivel::Startup", "Print the listing of a directory and the tree below it."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QCoreApplication::translate("ostrivel::Startup",
                                    "The folder to open; the current one without it."),
        QStringLiteral("[DIR]"));
    parser.process(arguments);  // prints and exits for --help, --version and unknown options
    const QStringList positional = parser.positionalArguments();
    CommandLine line;
    // With the two folders "a b" the error says "not 2" and the directory stays empty.
    if (positional.size() > 1) {
        line.error = QCoreApplication::translate("ostrivel::Startup", "one folder at most, not %1")
                         .arg(positional.size());
        return line;
    }
    if (!positional.isEmpty()) {
        line.directory = positional.front();
    }
    return line;
}

int answerTextOptions(const QString& dataDirectory) {
    nameApplication();
    // Must be installed before the parser is set up, which translates its texts at once.
    const ProgramTranslators translators(catalogueFolders(dataDirectory));
    parseCommandLine(QCoreApplication::arguments());  // prints and exits
    return 0;
}

int runProgram(QApplication& app, const QString& dataDirectory) {
    configureApplication(app);
    const ProgramTranslators translators(catalogueFolders(dataDirectory));
    const CommandLine line = parseCommandLine(QApplication::arguments());
    // A bad command line ends here, before the settings are redirected or a window is made.
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "ostrivel: %s\n", qPrintable(line.error));
        return 2;
    }
    raiseOpenFileLimit();
    // A named local, so the redirection lasts until the function returns; declared before the
    // windows, it is destroyed after them.
    const PrivateQtSettings keptNowhere;
    WindowServices services = programServices(dataDirectory);
    services.startDirectory = line.directory;
    ProgramWindows windows = createWindows(std::move(services));
    windows.mainWindow->show();
    return QApplication::exec();
}

}  // namespace ostrivel
