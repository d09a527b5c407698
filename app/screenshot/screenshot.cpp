// Starts the program's windows as the start-up does, waits until the main window is on the
// screen, and saves a picture of it: the README's screenshot, made under Xvfb. Given a second
// file name, it then opens File, Print Preview on the same directory, printing to a PDF file in
// a temporary folder, and saves a picture of the preview too.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/data_directory.h"
#include "main/main_window.h"
#include "main/preview_window.h"
#include "main/startup.h"

namespace {

int savePreview(ostrivel::MainWindow& window, const QString& out) {
    QTemporaryDir folder;
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(
        QDir(folder.path()).filePath(QStringLiteral("Projects.pdf")));
    window.controls().previewAction->trigger();
    ostrivel::PreviewWindow* preview = window.previewWindow();
    if (preview == nullptr) {
        std::fprintf(stderr, "ostrivel-screenshot: no preview\n");
        return 1;
    }
    preview->resize(760, 720);
    if (!QTest::qWaitForWindowExposed(preview)) {
        std::fprintf(stderr, "ostrivel-screenshot: the preview never showed\n");
        return 1;
    }
    QTest::qWait(1000);  // the pages in view are rendered on threads of their own
    if (!preview->grab().save(out, "PNG")) {
        std::fprintf(stderr, "ostrivel-screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: ostrivel-screenshot OUT.png [PREVIEW.png]\n");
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
    return argc == 3 ? savePreview(*windows.mainWindow, QString::fromLocal8Bit(argv[2])) : 0;
}
