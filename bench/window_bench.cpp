// SPDX-License-Identifier: GPL-3.0-or-later
// Times the window where a user waits for it: opening a directory of many files in the
// browsing lists (how soon the window shows, the longest stall of its event loop while the lists
// fill, the memory it takes) and the print preview of a big listing (how soon the first page
// shows after the layout, and whether memory grows as the pages are paged through).
//
// Usage: window_bench --start-in DIR      the window started in DIR
//        window_bench --open DIR          the window started in /, then DIR opened
//        window_bench --preview DIR       File, Print Preview of DIR, then every page shown
//        window_bench --stalls DIR        the longest stall of the window while DIR's pattern
//                                         changes, while it is left for its parent, while its
//                                         preview is laid out (cancelled after a few pages)
//                                         and while Print puts it into a PDF file, to the end
//                                         of the hand-over; the file goes into DIR itself, as
//                                         the print dialog proposes for the folder the program
//                                         started in, so the window's watch then reads DIR
//                                         again (the file is removed afterwards)
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <sys/resource.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

#include "print/finished_job.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"
#include "widgets/icon_button.h"
#include "widgets/run_status_bar.h"
#include "window/main_window.h"
#include "window/startup.h"

namespace {

using ostrivel::MainWindow;

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

double peakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool listsReading(const MainWindow& w) {
    return w.controls().directoryList->isReading() || w.controls().fileList->isReading();
}

// Turns the event loop until the lists have read their directories; the longest gap between two
// turns is the longest the window could not answer.
void waitAndMeasure(MainWindow& w, const QElapsedTimer& clock) {
    qint64 last = clock.elapsed();
    qint64 longest = 0;
    int turns = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++turns;
    });
    ticker.start();
    while (listsReading(w)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf(
        "lists read after %lld ms: %d files, %d directory rows; %d turns of the event "
        "loop, the longest stall %lld ms\n",
        static_cast<long long>(clock.elapsed()), static_cast<int>(w.controls().fileList->count()),
        static_cast<int>(w.controls().directoryList->count()), turns,
        static_cast<long long>(longest));
}

int browse(const QString& directory, bool startThere) {
    QElapsedTimer clock;
    clock.start();
    QDir::setCurrent(startThere ? directory : QStringLiteral("/"));
    MainWindow w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    std::printf("window shown after %lld ms\n", static_cast<long long>(clock.elapsed()));
    if (!startThere) {
        while (listsReading(w)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        clock.restart();
        w.controls().directoryList->setDirectory(directory);
        std::printf("directory opened in %lld ms\n", static_cast<long long>(clock.elapsed()));
    }
    waitAndMeasure(w, clock);
    std::printf("resident %.0f MiB, peak %.0f MiB\n", residentMiB(), peakMiB());
    return 0;
}

// Waits until the view's renderer has delivered a page, at most `ms` milliseconds.
bool waitForRender(QPdfPageRenderer* renderer, int ms) {
    bool rendered = false;
    const QMetaObject::Connection c =
        QObject::connect(renderer, &QPdfPageRenderer::pageRendered, [&] { rendered = true; });
    QElapsedTimer waited;
    waited.start();
    while (!rendered && waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QObject::disconnect(c);
    return rendered;
}

int preview(const QString& directory) {
    QTemporaryDir out;
    QDir::setCurrent(directory);
    MainWindow w;
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    while (listsReading(w)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QDir(out.path()).filePath(QStringLiteral("listing.pdf")));
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    w.controls().previewAction->trigger();  // the run, then the preview made and shown
    ostrivel::PreviewWindow* shown = w.previewWindow();
    if (shown == nullptr) {
        std::fprintf(stderr, "no preview\n");
        return 1;
    }
    const qint64 opened = clock.elapsed();
    QElapsedTimer load;
    load.start();
    QPdfDocument again;
    again.load(shown->job().readableName());
    const qint64 loadMs = load.elapsed();
    auto* renderer = shown->view().findChild<QPdfPageRenderer*>();
    QElapsedTimer first;
    first.start();
    const bool rendered = renderer != nullptr && waitForRender(renderer, 10000);
    std::printf(
        "layout and preview window: %lld ms; the PDF of %d pages loads in %lld ms; the "
        "first page %s %lld ms after the window was made\n",
        static_cast<long long>(opened), shown->pageCount(), static_cast<long long>(loadMs),
        rendered ? "rendered" : "NOT rendered", static_cast<long long>(first.elapsed()));
    const double afterFirst = residentMiB();
    double most = afterFirst;
    QElapsedTimer paging;
    paging.start();
    for (int page = 1; page < shown->pageCount(); ++page) {
        shown->goToPage(page);
        if (renderer != nullptr) {
            waitForRender(renderer, 500);
        }
        most = std::max(most, residentMiB());
        if (page % 250 == 0) {
            std::printf("  page %d: resident %.0f MiB\n", page + 1, residentMiB());
        }
    }
    std::printf(
        "paged through %d pages in %lld ms; resident before the run %.0f MiB, after the "
        "first page %.0f MiB, at most %.0f MiB while paging, %.0f MiB at the end\n",
        shown->pageCount(), static_cast<long long>(paging.elapsed()), before, afterFirst, most,
        residentMiB());
    return 0;
}

// A stall of the event loop: when it began, in milliseconds after the action, and how long.
struct Stall {
    qint64 at = 0;
    qint64 length = 0;
};

// Stalls longer than this are listed one by one: the window would feel stuck.
constexpr qint64 kNoticedStall = 50;

struct Stalls {
    qint64 longest = 0;
    std::vector<Stall> noticed;
};

// Runs `action` from the event loop, then turns the loop until `done`; returns the longest time
// between two turns, the action's own time included, and every stall over kNoticedStall. Nested
// loops (a run's message pauses, the wait for the hand-over's thread) count as turns: the window
// answers there too.
Stalls stallsOf(const std::function<void()>& action, const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 begun = 0;
    Stalls found;
    const auto turn = [&] {
        const qint64 now = clock.elapsed();
        if (now - last > kNoticedStall) {
            found.noticed.push_back({last - begun, now - last});
        }
        found.longest = std::max(found.longest, now - last);
        last = now;
    };
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, turn);
    ticker.start();
    bool started = false;
    QTimer::singleShot(0, [&] {
        last = clock.elapsed();
        begun = last;
        action();
        turn();
        started = true;
    });
    while (!started || !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return found;
}

qint64 longestStall(const std::function<void()>& action, const std::function<bool()>& done) {
    return stallsOf(action, done).longest;
}

// Print's own dialog, answered as a user choosing Print to File would: a PDF file by that name.
ostrivel::WindowServices printingToFile(const QString& fileName) {
    ostrivel::WindowServices services;
    services.printDialog = [fileName](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        return true;
    };
    services.printServerCheck = [] { return QString(); };
    return services;
}

int stalls(const QString& directory) {
    QTemporaryDir out;
    const QString printed = QDir(directory).filePath(QStringLiteral("window-bench-printed.pdf"));
    QFile::remove(printed);
    QDir::setCurrent(directory);
    MainWindow w(printingToFile(printed));
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    const auto listsDone = [&w] { return !listsReading(w); };
    while (listsReading(w)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qint64 worst = 0;
    const auto report = [&worst](const char* phase, qint64 ms) {
        worst = std::max(worst, ms);
        std::printf("%-44s longest stall %lld ms\n", phase, static_cast<long long>(ms));
    };
    QLineEdit* pattern = w.controls().patternEdit;
    for (const char* mask : {"*5*", "*5*.d", "*.*", "", "*.*"}) {
        const QString text = QString::fromLatin1(mask);
        report(qPrintable(QStringLiteral("filtering: pattern \"%1\"").arg(text)),
               longestStall([&] { pattern->setText(text); }, listsDone));
    }
    report("refreshing it (F5)",
           longestStall([&] { w.controls().refreshAction->trigger(); }, listsDone));
    report("leaving it for its parent",
           longestStall([&] { w.controls().upAction->trigger(); }, listsDone));
    report("coming back into it",
           longestStall([&] { w.controls().directoryList->setDirectory(directory); }, listsDone));
    report("leaving it while it is still read",
           longestStall([&] { w.controls().upAction->trigger(); }, listsDone));
    w.controls().directoryList->setDirectory(directory);
    while (listsReading(w)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    w.controls().includeSubdirectoriesCheck->setChecked(false);
    w.printer().setOutputFormat(QPrinter::PdfFormat);
    w.printer().setOutputFileName(QDir(out.path()).filePath(QStringLiteral("listing.pdf")));
    // Three pages of the preview show that the scan and the sort are behind it; then it is
    // cancelled.
    bool previewed = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (w.listingJob().running() && w.listingJob().pageState().pageNum >= 3) {
            w.listingJob().cancel();
        }
    });
    cancel.start(1);
    report("its preview (to the third page)", longestStall(
                                                  [&] {
                                                      w.controls().previewAction->trigger();
                                                      previewed = true;
                                                  },
                                                  [&] { return previewed; }));
    cancel.stop();
    // The whole of Print: the dialog's answer, the layout of every page, the end of the PDF, its
    // hand-over into the file, and the lists' new reading of the folder the file went into.
    bool ended = false;
    QElapsedTimer run;
    run.start();
    qint64 runMs = 0;
    const Stalls print = stallsOf(
        [&] {
            w.controls().printButton->click();
            ended = true;
            runMs = run.elapsed();
        },
        [&] {
            return ended && !listsReading(w) &&
                   w.controls().fileList->contents().rowOfPath(printed) >= 0;
        });
    report("printing it into a PDF file, to its end", print.longest);
    for (const Stall& stall : print.noticed) {
        std::printf("  a stall of %lld ms, %lld ms into the run\n",
                    static_cast<long long>(stall.length), static_cast<long long>(stall.at));
    }
    const QFileInfo file(printed);
    std::printf(
        "  the run took %lld ms, the file was in the list %lld ms after the click; %s, %.1f MB; "
        "the status bar says \"%s\"\n",
        static_cast<long long>(runMs), static_cast<long long>(run.elapsed()),
        file.exists() ? "the file is in place" : "NO FILE", static_cast<double>(file.size()) / 1e6,
        qPrintable(w.controls().statusBar->panelText(ostrivel::RunStatusBar::Panel::Progress)));
    std::printf("longest stall of all: %lld ms\n", static_cast<long long>(worst));
    const bool made = file.exists();
    QFile::remove(printed);
    return made ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    ostrivel::tuneAllocatorForBigLists();  // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(
            stderr,
            "usage: window_bench --start-in DIR | --open DIR | --preview DIR | --stalls DIR\n");
        return 2;
    }
    const QString directory = QDir(args[2]).absolutePath();
    if (args[1] == QStringLiteral("--start-in") || args[1] == QStringLiteral("--open")) {
        return browse(directory, args[1] == QStringLiteral("--start-in"));
    }
    if (args[1] == QStringLiteral("--preview")) {
        return preview(directory);
    }
    if (args[1] == QStringLiteral("--stalls")) {
        return stalls(directory);
    }
    std::fprintf(stderr, "unknown mode %s\n", qPrintable(args[1]));
    return 2;
}
