#include "main/startup.h"

#include <QApplication>
#include <QIcon>

#include "about/about_box.h"
#include "engine/open_file_limit.h"

namespace ostrivel {

ProgramWindows::ProgramWindows() = default;
ProgramWindows::ProgramWindows(ProgramWindows&&) noexcept = default;
// The About box goes first: the main window holds a guarded pointer to it only.
ProgramWindows::~ProgramWindows() {
    aboutBox.reset();
    mainWindow.reset();
}

void configureApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("ostrivel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrivel"));
    QApplication::setApplicationVersion(QStringLiteral("1.1"));
    // Desktops match the window to its menu entry (and its icon) by the entry's file name.
    QApplication::setDesktopFileName(QStringLiteral("io.github.ostrivel.Ostrivel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/ostrivel/ostrivel.svg")));
    // The main window ends the program when it closes, whatever else is open.
    app.setQuitOnLastWindowClosed(false);
}

WindowServices programServices(const QString& dataDirectory) {
    WindowServices services;
    services.helpFileName = QStringLiteral("ostrivel.html");
    // Leaves the start directory alone; runProgram sets it from the command line afterwards.
    services.helpDirectories = {dataDirectory};
    services.toolTips = ToolTipTiming{true, 200, 32000};
    return services;
}

ProgramWindows createWindows(WindowServices services) {
    ProgramWindows windows;
    windows.mainWindow = std::make_unique<MainWindow>(std::move(services));
    windows.aboutBox = std::make_unique<AboutBox>();
    // The main window gets a plain pointer and the struct keeps the ownership. Returning the
    // struct moves the unique_ptrs but not the windows, so this pointer stays valid.
    windows.mainWindow->setAboutBox(windows.aboutBox.get());
    return windows;
}

int runProgram(QApplication& app, const QString& dataDirectory) {
    configureApplication(app);
    raiseOpenFileLimit();
    ProgramWindows windows = createWindows(programServices(dataDirectory));
    windows.mainWindow->show();
    return QApplication::exec();
}

}  // namespace ostrivel
