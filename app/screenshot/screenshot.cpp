// Starts the program's windows as the start-up does, waits until the main window is on the
// screen, and saves a picture of it: the README's screenshot, made under Xvfb.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/data_directory.h"
#include "main/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ostrivel-screenshot OUT.png\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    ostrivel::configureApplication(app);
    ostrivel::ProgramWindows windows =
        ostrivel::createWindows(ostrivel::programServices(ostrivel::installedDataDirectory()));
    windows.mainWindow->show();
    if (!QTest::qWaitForWindowExposed(windows.mainWindow.get())) {
        std::fprintf(stderr, "ostrivel-screenshot: the window never showed\n");
        return 1;
    }
    QTest::qWait(500);  // let the style settle and every control paint
    const QPixmap shot = windows.mainWindow->grab();
    if (!shot.save(out, "PNG")) {
        std::fprintf(stderr, "ostrivel-screenshot: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
