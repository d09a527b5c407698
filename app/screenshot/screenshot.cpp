// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program's windows as the start-up does, waits until the main window is on the
// screen, and saves a picture of it: the README's screenshots, made under Xvfb. With --dark the
// desktop's theme is a dark one, as a user's dark desktop theme would give the program. With
// --preview it saves instead a picture of File, Print Preview on the same directory, the listing
// printed to a PDF file in a temporary folder; with --print-dialog, of the print dialog that Print
// opens; with --export-dialog, of the export dialog, its list of formats open. The catalogues of
// the desktop's language are loaded as the program loads them, so LANGUAGE=de gives the pictures in
// German.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPalette>
#include <QPrintDialog>
#include <QScreen>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "app/data_directory.h"
#include "translations/translators.h"
#include "window/main_window.h"
#include "window/printing/preview_window.h"
#include "window/startup.h"

namespace {

// A dark desktop theme of the kind Qt's platform themes hand a program: Fusion with dark roles.
void useDarkTheme() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 47, 51));
    dark.setColor(QPalette::WindowText, QColor(225, 225, 225));
    dark.setColor(QPalette::Base, QColor(30, 31, 34));
    dark.setColor(QPalette::AlternateBase, QColor(50, 52, 56));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(55, 57, 62));
    dark.setColor(QPalette::ButtonText, QColor(225, 225, 225));
    dark.setColor(QPalette::Highlight, QColor(53, 112, 196));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(55, 57, 62));
    dark.setColor(QPalette::ToolTipText, QColor(225, 225, 225));
    dark.setColor(QPalette::Light, QColor(80, 82, 88));
    dark.setColor(QPalette::Midlight, QColor(65, 67, 72));
    dark.setColor(QPalette::Mid, QColor(40, 41, 45));
    dark.setColor(QPalette::Dark, QColor(25, 26, 28));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 12));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    }
    QApplication::setPalette(dark);
}

// The export dialog that File, Export Listing opens, with its list of formats open, taken while
// it waits for an answer; the dialog is then cancelled, so nothing is exported.
bool saveExportDialog(ostrivel::MainWindow& window, const QString& out) {
    bool saved = false;
    int polls = 0;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until the dialog is on the screen at its own size; one that never gets there within a
        // minute is given up, so that the tool ends.
        if (dialog == nullptr || !dialog->isVisible() || dialog->width() < 100) {
            if (++polls > 600) {
                poll.stop();
                if (dialog != nullptr) {
                    dialog->reject();
                }
            }
            return;
        }
        poll.stop();
        if (auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            formats->showPopup();
        }
        QTest::qWait(500);
        // The screen, not the dialog alone: the open list is a window of its own.
        const QRect frame = dialog->frameGeometry().adjusted(0, 0, 0, 120);
        saved = dialog->screen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(out, "PNG");
        dialog->reject();
    });
    poll.start();
    window.controls().exportAction->trigger();
    return saved;
}

}  // namespace

// The preview of the window's directory, printed to a file of a temporary folder.
ostrivel::PreviewWindow* openPreview(ostrivel::MainWindow& window, const QTemporaryDir& folder) {
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(
        QDir(folder.path()).filePath(QStringLiteral("Projects.pdf")));
    window.controls().previewAction->trigger();
    ostrivel::PreviewWindow* preview = window.previewWindow();
    if (preview == nullptr) {
        return nullptr;
    }
    preview->resize(760, 720);
    if (!QTest::qWaitForWindowExposed(preview)) {
        return nullptr;
    }
    QTest::qWait(1000);  // the pages in view are rendered on threads of their own
    return preview;
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool dark = argc == 3 && std::strcmp(argv[1], "--dark") == 0;
    const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
    const bool printDialog = argc == 3 && std::strcmp(argv[1], "--print-dialog") == 0;
    const bool exportDialog = argc == 3 && std::strcmp(argv[1], "--export-dialog") == 0;
    if (argc != 2 && !dark && !preview && !printDialog && !exportDialog) {
        std::fprintf(stderr,
                     "usage: ostrivel-screenshot [--dark | --preview | --print-dialog | "
                     "--export-dialog] OUT.png\n");
        return 2;
    }
    const char* outArg = argv[argc - 1];
    const QString out = QString::fromLocal8Bit(outArg);
    if (dark) {
        useDarkTheme();
    }
    ostrivel::configureApplication(app);
    const ostrivel::ProgramTranslators translators(
        ostrivel::catalogueFolders(ostrivel::installedDataDirectory()));
    ostrivel::ProgramWindows windows =
        ostrivel::createWindows(ostrivel::programServices(ostrivel::installedDataDirectory()));
    windows.mainWindow->show();
    if (!QTest::qWaitForWindowExposed(windows.mainWindow.get())) {
        std::fprintf(stderr, "ostrivel-screenshot: the window never showed\n");
        return 1;
    }
    QTest::qWait(500);  // let the style settle and every control paint
    if (exportDialog) {
        if (!saveExportDialog(*windows.mainWindow, out)) {
            std::fprintf(stderr, "ostrivel-screenshot: the export dialog never showed\n");
            return 1;
        }
        return 0;
    }
    QTemporaryDir folder;
    QWidget* shown = windows.mainWindow.get();
    QPrintDialog dialog(&windows.mainWindow->printer(), windows.mainWindow.get());
    if (printDialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            std::fprintf(stderr, "ostrivel-screenshot: the print dialog never showed\n");
            return 1;
        }
        QTest::qWait(500);
        shown = &dialog;
    }
    if (preview) {
        shown = openPreview(*windows.mainWindow, folder);
        if (shown == nullptr) {
            std::fprintf(stderr, "ostrivel-screenshot: the preview never showed\n");
            return 1;
        }
    }
    const QPixmap shot = shown->grab();
    if (!shot.save(out, "PNG")) {
        std::fprintf(stderr, "ostrivel-screenshot: cannot write %s\n", outArg);
        return 1;
    }
    return 0;
}
