// SPDX-License-Identifier: GPL-3.0-or-later
// The Print button through the whole chain: the print dialog on the program's printer, the
// engine's run reading the window's controls live, and the job layer writing the PDF.
#include <cups/cups.h>
#include <signal.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QLabel>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/support/fake_file_system.h"
#include "tests/support/scoped_environment.h"
#include "tests/window/window_fixture.h"
#include "widgets/folder_list.h"
#include "widgets/icon_button.h"
#include "widgets/run_status_bar.h"
#include "window/printing/off_thread_call.h"
#include "window/printing/print_server_check.h"
#include "window/printing/run_feedback.h"
#include "window/printing/window_print_dialog.h"

namespace ostrivel::testing {
namespace {

// Points the printer at a PDF file, as Print to File in the dialog does.
PrintDialogRunner printToFile(const QString& file, int* runs = nullptr) {
    return [file, runs](QPrinter& printer, QWidget*) {
        if (runs != nullptr) {
            ++*runs;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    };
}

class PrintFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        ASSERT_TRUE(out_.isValid());
        root_ = QDir(tree_.path()).canonicalPath();
        pdf_ = QDir(out_.path()).filePath(QStringLiteral("listing.pdf"));
    }

    WindowUnderTest open(PrintDialogRunner dialog,
                         std::chrono::milliseconds feedback = std::chrono::seconds(5)) {
        WindowOptions options;
        options.directory = root_;
        options.printDialog = std::move(dialog);
        options.feedbackTime = feedback;
        WindowUnderTest made = makeWindow(options);
        made.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.window.get()));
        return made;
    }

    // The queue of the tests' CUPS daemon; empty unless tests/scripts/window-cups.sh runs the
    // test, which is then skipped with kNeedsCups.
    static QString cupsQueue() { return qEnvironmentVariable("OSTRIVEL_TEST_QUEUE"); }
    static constexpr const char* kNeedsCups =
        "needs the CUPS daemon of tests/scripts/window-cups.sh";
    // The window on a tree of `files` files, its print dialog choosing `queue` and whatever
    // `choose` sets besides.
    WindowUnderTest openOnQueue(const QString& queue, int files,
                                const std::function<void(QPrinter&)>& choose = {}) {
        for (int i = 0; i < files; ++i) {
            makeFile(root_, QStringLiteral("file%1.txt").arg(i));
        }
        return open([queue, choose](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(QString());
            printer.setPrinterName(queue);
            if (choose) {
                choose(printer);
            }
            return true;
        });
    }

    static void clickPrint(MainWindow& w) {
        QTest::mouseClick(w.controls().printButton, Qt::LeftButton);
    }
    static void pressStatus(MainWindow& w, int designX, int screenOffset = 0) {
        const int x = w.scale().toScreen(designX) + screenOffset;
        QTest::mousePress(w.controls().statusBar, Qt::LeftButton, {},
                          QPoint(x, w.controls().statusBar->height() / 2));
    }
    QStringList outputFiles() const {
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir tree_;
    QTemporaryDir out_;
    QString root_;
    QString pdf_;
};

TEST_F(PrintFromWindow, PrintsTheChosenDirectoryIntoThePdfChosenInTheDialog) {
    makeFile(root_, QStringLiteral("alpha.txt"), 1234);
    makeFile(root_, QStringLiteral("beta.doc"), 10);
    makeFile(root_, QStringLiteral("sub/gamma.txt"), 5);
    int runs = 0;
    WindowUnderTest made = open(printToFile(pdf_, &runs));
    MainWindow& w = *made.window;

    clickPrint(w);

    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_EQ(w.listingJob().pageState().pixelsX, 600);
    EXPECT_EQ(w.listingJob().pageState().pixelsY, 600);
    ASSERT_TRUE(QFileInfo::exists(pdf_));
    EXPECT_EQ(outputFiles(), QStringList{QStringLiteral("listing.pdf")});  // no temporary left
    const QString text = pdfText(pdf_);
    EXPECT_TRUE(text.contains(QStringLiteral("Directory of ") + root_ + QStringLiteral("/*.*")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sorted by Short Name")));
    for (const char* name : {"alpha.txt", "beta.doc", "gamma.txt"}) {
        EXPECT_TRUE(text.contains(QString::fromLatin1(name), Qt::CaseInsensitive)) << name;
    }
    // pdftotext gives the blanks between words as it sees fit.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total: 3 files;\\s+1,249 bytes"))))
        << text.toStdString();
    // The status bar says for a while how the run ended; see RunEnd below.
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printed 1 page to listing.pdf"));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Cancel), QString());
}

// A name with characters no installed face has (a private-use one here) is said at the run's
// end, after how it ended; a run without one says nothing of it (see the test above).
TEST_F(PrintFromWindow, TheRunsEndSaysHowManyNamesHadCharactersNoFontHas) {
    const char32_t unseen = 0x10FFFD;
    if (!QProcess::execute(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("fc-list :charset=10fffd file | grep -q .")})) {
        GTEST_SKIP() << "a face on this machine has U+10FFFD";
    }
    makeFile(root_, QStringLiteral("a") + QString::fromUcs4(&unseen, 1) + QStringLiteral(".txt"));
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;

    clickPrint(w);

    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printed 1 page to listing.pdf. 1 name has characters that no "
                             "installed font has; they print as \uFFFD. To show them, install "
                             "fonts-noto-core"));
}

TEST_F(PrintFromWindow, CancellingTheDialogPrintsNothingAndLeavesTheStatusBar) {
    makeFile(root_, QStringLiteral("alpha.txt"));
    WindowUnderTest made = open([](QPrinter&, QWidget*) { return false; });
    MainWindow& w = *made.window;
    w.controls().statusBar->setPanelText(RunStatusBar::Panel::Progress,
                                         QStringLiteral("as it was"));
    clickPrint(w);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("as it was"));
}

TEST_F(PrintFromWindow, APressRightOfTheFirstPanelIsTheCancelClick) {
    WindowUnderTest made = open([](QPrinter&, QWidget*) { return false; });
    MainWindow& w = *made.window;
    pressStatus(w, 3);
    pressStatus(w, 580);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_FALSE(w.listingJob().runState().cancelled);

    // The last pixel of the first panel is design pixel 580; the next one is right of it.
    pressStatus(w, 580, 1);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Information);
    const int shown = made.boxes->front().text.toInt();
    EXPECT_GE(shown, 581);
    if (w.scale().fontHeight() >= DesignScale::kDesignFontHeight) {
        EXPECT_EQ(shown, 581);  // every design pixel has a screen pixel of its own
    }
    EXPECT_TRUE(w.listingJob().runState().cancelled);
}

TEST_F(PrintFromWindow, AFailingPrinterShowsTheErrorBoxAndTheWindowGoesOnWorking) {
    makeFile(root_, QStringLiteral("alpha.txt"));
    bool broken = true;
    WindowUnderTest made = open([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // A file in a folder that does not exist cannot be written.
        printer.setOutputFileName(broken ? QStringLiteral("/nonexistent-dir/x/listing.pdf") : pdf_);
        return true;
    });
    MainWindow& w = *made.window;
    clickPrint(w);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(made.boxes->front().title, QStringLiteral("Ostrivel"));
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("Printer selected is not valid."));

    broken = false;
    clickPrint(w);
    EXPECT_EQ(made.boxes->size(), 1U);
    EXPECT_TRUE(QFileInfo::exists(pdf_));
}

// Lines of the PDF's text that hold a row of one of the long-named files.
QStringList rowLines(const QString& text) {
    QStringList rows;
    for (const QString& line : text.split(u'\n')) {
        if (line.contains(QStringLiteral("long file name"), Qt::CaseInsensitive)) {
            rows << line;
        }
    }
    return rows;
}

TEST_F(PrintFromWindow, UntickingShortNameWhileRowsPrintReachesTheNextRow) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("long file name %1.txt").arg(i, 2, 10, QLatin1Char('0')));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    w.controls().includeSubdirectoriesCheck->setChecked(false);
    AtPause untick(10, [&] { QTest::mouseClick(w.controls().shortNameCheck, Qt::LeftButton); });

    clickPrint(w);

    EXPECT_TRUE(untick.fired());
    EXPECT_FALSE(settingsOf(w).shortNameOn());
    ASSERT_TRUE(QFileInfo::exists(pdf_));
    const QStringList rows = rowLines(pdfText(pdf_));
    ASSERT_EQ(rows.size(), 40) << rows.join(u'\n').toStdString();
    // Generated short names carry a "~": the first rows have them, the rows after the change
    // do not, and the change holds to the end.
    const auto firstWithout = std::find_if(rows.begin(), rows.end(),
                                           [](const QString& row) { return !row.contains(u'~'); });
    ASSERT_NE(firstWithout, rows.begin());
    ASSERT_NE(firstWithout, rows.end());
    EXPECT_TRUE(std::none_of(firstWithout, rows.end(),
                             [](const QString& row) { return row.contains(u'~'); }));
}

TEST_F(PrintFromWindow, ACancelClickDuringTheRunLeavesNoOutput) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    AtPause cancel(5, [&] { pressStatus(w, 600); });

    clickPrint(w);

    EXPECT_TRUE(cancel.fired());
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("600"));
    EXPECT_TRUE(outputFiles().isEmpty()) << outputFiles().join(u' ').toStdString();
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printing canceled"));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Cancel), QString());
}

TEST_F(PrintFromWindow, ASecondPrintDuringARunIsRefusedAndTheFirstRunCompletes) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    int runs = 0;
    WindowUnderTest made = open(printToFile(pdf_, &runs));
    MainWindow& w = *made.window;
    AtPause again(5, [&] { clickPrint(w); });

    clickPrint(w);

    EXPECT_TRUE(again.fired());
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(made.boxes->front().title, QStringLiteral("Ostrivel"));
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("Printing in progress."));
    const QString text = pdfText(pdf_);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total: 40 files;"))))
        << text.toStdString();
}

TEST_F(PrintFromWindow, FileExitDuringARunEndsTheProgramOnceTheRunIsDone) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    AtPause quit(5, [&] { w.controls().exitAction->trigger(); });
    QTimer::singleShot(0, &w, [&] { clickPrint(w); });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(quit.fired());
    EXPECT_TRUE(made.boxes->empty());
    const QString text = pdfText(pdf_);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total: 40 files;"))))
        << text.toStdString();
}

// The end-of-run word says what could not be read, so a listing with holes does not pass for a
// whole one.
TEST_F(PrintFromWindow, TheEndOfRunWordSaysHowManyFoldersCouldNotBeRead) {
    makeFile(root_, QStringLiteral("a.txt"));
    auto fake = std::make_shared<FakeFileSystem>();
    const std::string top = root_.toStdString();
    FakeFileSystem::Entry file;
    file.name = "a.txt";
    fake->file(top, file);
    fake->dir(top + "/locked");
    fake->dir(top + "/gone");
    fake->unreadable(top + "/locked", QStringLiteral("Permission denied"));
    fake->vanishes(top + "/gone");
    WindowOptions options;
    options.directory = root_;
    options.printDialog = printToFile(pdf_);
    options.fileSystem = fake;
    WindowUnderTest made = makeWindow(options);
    clickPrint(*made.window);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_EQ(made.window->controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printed 1 page to listing.pdf; 2 folders could not be read"));
}

// A print server that does not answer is found out before the print dialog, which would wait
// on it without bound: a box says so and the dialog does not open; once it answers, Print works.
TEST_F(PrintFromWindow, APrintServerThatDoesNotAnswerIsReportedInsteadOfOpeningTheDialog) {
    makeFile(root_, QStringLiteral("a.txt"));
    int dialogs = 0;
    QString silence = QStringLiteral("The print server localhost:631 does not answer");
    WindowOptions options;
    options.directory = root_;
    options.printDialog = [&](QPrinter& printer, QWidget* parent) {
        ++dialogs;
        return printToFile(pdf_)(printer, parent);
    };
    options.printServerCheck = [&] { return silence; };
    WindowUnderTest made = makeWindow(options);
    MainWindow& w = *made.window;
    for (const auto& press :
         {std::function<void()>([&] { clickPrint(w); }),
          std::function<void()>([&] { w.controls().printAction->trigger(); })}) {
        made.boxes->clear();
        press();
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(made.boxes->size(), 1U);
        EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
        EXPECT_TRUE(made.boxes->front().text.startsWith(silence + u','))
            << made.boxes->front().text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf_));
    }
    silence.clear();
    made.boxes->clear();
    clickPrint(w);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_TRUE(QFileInfo::exists(pdf_));
}

// The real check against the tests' CUPS daemon: stopped, it is reported within the bound while
// the window goes on handling events; going on, it answers (given a minute, as a loaded machine
// may need: an answering daemon ends the wait as soon as it answers).
TEST(PrintServer, AStoppedServerIsReportedWithinTheBound) {
    const int server = qEnvironmentVariableIntValue("OSTRIVEL_TEST_CUPSD_PID");
    if (server <= 0) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    EXPECT_EQ(printServerSilence(std::chrono::minutes(1)), QString());
    ::kill(server, SIGSTOP);
    const auto resume = qScopeGuard([server] { ::kill(server, SIGCONT); });
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QString silence;
    callOffThread([&] { silence = printServerSilence(std::chrono::seconds(1)); });
    ticker.stop();
    EXPECT_TRUE(silence.contains(QStringLiteral("does not answer"))) << silence.toStdString();
    EXPECT_GT(ticks, 5);
    ::kill(server, SIGCONT);
    EXPECT_EQ(printServerSilence(std::chrono::minutes(1)), QString());
}

// A quit asked for during a run waits for the run's end; a failure's box is seen first and the
// program ends with a non-zero code, a run that succeeds ends it with 0 once its word is shown.
TEST_F(PrintFromWindow, AQuitDuringARunWaitsForItsOutcomeAndAFailureEndsWithCodeOne) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    const struct {
        const char* name;
        bool close;  // the window's close button, else File, Exit
        bool fail;   // the chosen file's folder goes during the run
    } cases[] = {
        {"exit, failing", false, true},
        {"close, failing", true, true},
        {"exit, succeeding", false, false},
        {"close, succeeding", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QDir(out_.path()).filePath(QStringLiteral("goes"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString pdf = QDir(folder).filePath(QStringLiteral("listing.pdf"));
        WindowUnderTest made = open(printToFile(pdf));
        MainWindow& w = *made.window;
        QString progressAtQuit;
        AtPause quit(5, [&] {
            if (c.close) {
                w.close();
            } else {
                w.controls().exitAction->trigger();
            }
            if (c.fail) {
                QDir(folder).removeRecursively();
            }
        });
        AtPause later(15, [&] { EXPECT_TRUE(w.isVisible()); });
        QTimer::singleShot(0, &w, [&] { clickPrint(w); });

        const int code = QApplication::exec();

        EXPECT_TRUE(quit.fired());
        EXPECT_TRUE(later.fired());
        EXPECT_EQ(code, c.fail ? 1 : 0);
        if (c.fail) {
            ASSERT_EQ(made.boxes->size(), 1U);
            EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
            EXPECT_FALSE(QFileInfo::exists(pdf));
        } else {
            EXPECT_TRUE(made.boxes->empty());
            EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
                      QStringLiteral("Printed 1 page to listing.pdf"));
            EXPECT_TRUE(QFileInfo::exists(pdf));
        }
        QDir(folder).removeRecursively();
    }
}

// "Page size:" of `pdf` as pdfinfo gives it for its first page, in points: width and height.
QSizeF pdfPageSize(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        return {};
    }
    const QRegularExpression size(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    const auto match = size.match(QString::fromUtf8(run.readAllStandardOutput()));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

// The sheet and its orientation as the dialog leaves them on the printer make the job's pages.
TEST_F(PrintFromWindow, ThePaperAndOrientationChosenInTheDialogMakeThePages) {
    for (int i = 0; i < 30; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    const struct {
        const char* name;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
        {"Letter portrait", QPageSize::Letter, QPageLayout::Portrait},
        {"A4 landscape", QPageSize::A4, QPageLayout::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowUnderTest made = open([&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf_);
            printer.setPageSize(QPageSize(c.paper));
            printer.setPageOrientation(c.orientation);
            return true;
        });
        clickPrint(*made.window);
        ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
        QSizeF expected = QPageSize(c.paper).size(QPageSize::Point);
        if (c.orientation == QPageLayout::Landscape) {
            expected.transpose();
        }
        const QSizeF pages = pdfPageSize(pdf_);
        EXPECT_NEAR(pages.width(), expected.width(), 1.0);
        EXPECT_NEAR(pages.height(), expected.height(), 1.0);
    }
}

// Closing the window (Alt+F4, the title bar) during a run only records the quit: the window
// stays in view, the run goes to its end, then the message loop ends.
TEST_F(PrintFromWindow, ClosingTheWindowDuringARunKeepsTheWindowAndTheRun) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    bool visibleAfterClose = false;
    bool runningAfterClose = false;
    bool visibleLater = false;
    AtPause close(5, [&] {
        EXPECT_FALSE(w.close());  // the close event is refused
        visibleAfterClose = w.isVisible();
        runningAfterClose = w.running();
    });
    AtPause later(15, [&] { visibleLater = w.isVisible(); });
    QTimer::singleShot(0, &w, [&] { clickPrint(w); });

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(close.fired());
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_TRUE(runningAfterClose);
    EXPECT_TRUE(later.fired());
    EXPECT_TRUE(visibleLater);
    EXPECT_TRUE(made.boxes->empty());
    const QString text = pdfText(pdf_);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total: 40 files;"))))
        << text.toStdString();
    // Outside a run the close goes through.
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

// Esc during a run is a click on the cancel field: the run stops, nothing is written, and the
// click's box shows where the click fell; outside a run Esc does nothing.
TEST_F(PrintFromWindow, EscDuringARunCancelsItAsTheCancelClickDoes) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_FALSE(w.listingJob().runState().cancelled);

    AtPause escape(5, [&] { QTest::keyClick(&w, Qt::Key_Escape); });
    clickPrint(w);

    EXPECT_TRUE(escape.fired());
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Information);
    EXPECT_GT(made.boxes->front().text.toInt(), 580);
    EXPECT_TRUE(w.listingJob().runState().cancelled);
    EXPECT_TRUE(outputFiles().isEmpty()) << outputFiles().join(u' ').toStdString();
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printing canceled"));
}

// While a run shows "Cancel", the field under the pointer is a hand and its tooltip says what a
// click does; outside a run it is a plain panel.
TEST_F(PrintFromWindow, TheCancelFieldLooksLikeSomethingToClickDuringARun) {
    for (int i = 0; i < 20; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    RunStatusBar& panels = *w.controls().statusBar;
    const QPoint cancel = panels.panelRect(RunStatusBar::Panel::Cancel).center();
    const QPoint progress = panels.panelRect(RunStatusBar::Panel::Progress).center();
    EXPECT_EQ(panels.toolTipAt(cancel), QString());

    QString tipDuringRun;
    QString tipOnProgress;
    Qt::CursorShape cursorDuringRun = Qt::ArrowCursor;
    AtPause look(5, [&] {
        QTest::mouseMove(&panels, cancel);
        tipDuringRun = panels.toolTipAt(cancel);
        tipOnProgress = panels.toolTipAt(progress);
        cursorDuringRun = panels.cursor().shape();
    });
    clickPrint(w);

    EXPECT_TRUE(look.fired());
    EXPECT_EQ(tipDuringRun, QStringLiteral("Cancel printing (Esc)"));
    EXPECT_EQ(tipOnProgress, QString());
    EXPECT_EQ(cursorDuringRun, Qt::PointingHandCursor);
    EXPECT_EQ(panels.toolTipAt(cancel), QString());
    EXPECT_NE(panels.cursor().shape(), Qt::PointingHandCursor);
}

// For a while after a run the status bar says how it ended, then it is cleared.
TEST_F(PrintFromWindow, TheStatusBarTellsHowTheRunEndedThenClears) {
    for (int i = 0; i < 300; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    const QString pdf = QDir(out_.path()).filePath(QStringLiteral("projects.pdf"));
    WindowUnderTest made = open(printToFile(pdf), std::chrono::milliseconds(50));
    MainWindow& w = *made.window;
    RunStatusBar& panels = *w.controls().statusBar;

    clickPrint(w);
    const int pages = pdfPages(pdf);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(w.listingJob().pageState().pageNum, pages);
    EXPECT_EQ(panels.panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printed %1 pages to projects.pdf").arg(pages));
    EXPECT_EQ(panels.panelText(RunStatusBar::Panel::Cancel), QString());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return panels.panelText(RunStatusBar::Panel::Progress).isEmpty(); }, 60000));

    AtPause cancel(5, [&] { pressStatus(w, 600); });
    clickPrint(w);
    EXPECT_EQ(panels.panelText(RunStatusBar::Panel::Progress), QStringLiteral("Printing canceled"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return panels.panelText(RunStatusBar::Panel::Progress).isEmpty(); }, 60000));
}

TEST(RunEnd, TheClosingWordNamesThePagesAndWhereTheyWent) {
    const struct {
        RunEnd end = RunEnd::Canceled;
        int pages = 0;
        const char* destination = nullptr;
        QChar thousands;
        const char* text = nullptr;
        UnreadCounts unread;
    } cases[] = {
        {RunEnd::PrintedToFile,
         2405,
         "projects.pdf",
         u',',
         "Printed 2,405 pages to projects.pdf",
         {}},
        {RunEnd::SentToQueue, 2405, "office", u',', "Sent 2,405 pages to office", {}},
        {RunEnd::SentToQueue, 1, "office", u',', "Sent 1 page to office", {}},
        {RunEnd::PrintedToFile, 1234567, "a.pdf", u'.', "Printed 1.234.567 pages to a.pdf", {}},
        {RunEnd::Canceled, 12, "office", u',', "Printing canceled", {}},
        {RunEnd::PrintedToFile,
         12,
         "perm.pdf",
         u',',
         "Printed 12 pages to perm.pdf; 2 folders could not be read",
         {2, 0}},
        {RunEnd::SentToQueue,
         1,
         "office",
         u',',
         "Sent 1 page to office; 1 folder could not be read; the details of 1,500 files could "
         "not be read",
         {1, 1500}},
        {RunEnd::SentToQueue,
         3,
         "office",
         u',',
         "Sent 3 pages to office; the details of 1 file could not be read",
         {0, 1}},
        {RunEnd::Canceled, 12, "office", u',', "Printing canceled", {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            runFeedback(c.end, c.pages, QString::fromLatin1(c.destination), c.thousands, c.unread),
            QString::fromLatin1(c.text));
    }
    const std::vector<UnreadableDirectory> unreadable = {
        {QStringLiteral("/a"), QStringLiteral("Permission denied"), 0},
        {QStringLiteral("/b"), QStringLiteral("Input/output error"), 4},
        {QStringLiteral("/c"), QStringLiteral("No such file or directory"), 0},
    };
    const UnreadCounts counts = countUnread(unreadable);
    EXPECT_EQ(counts.folders, 2);
    EXPECT_EQ(counts.files, 4);
}

// The controls of Qt's print dialog that a file cannot honour, by the names Qt gives them.
struct JobOptionControls {
    QComboBox* printers = nullptr;
    QSpinBox* copies = nullptr;
    QAbstractButton* collate = nullptr;
    QAbstractButton* reverse = nullptr;
    QWidget* duplex = nullptr;
    bool complete() const { return printers && copies && collate && reverse && duplex; }
    bool offered() const {
        return copies->isEnabled() && collate->isEnabled() && reverse->isEnabled() &&
               duplex->isEnabled();
    }
    bool noneOffered() const {
        return !copies->isEnabled() && !collate->isEnabled() && !reverse->isEnabled() &&
               !duplex->isEnabled();
    }
};

JobOptionControls jobOptionControls(QPrintDialog& dialog) {
    return {dialog.findChild<QComboBox*>(QStringLiteral("printers")),
            dialog.findChild<QSpinBox*>(QStringLiteral("copies")),
            dialog.findChild<QAbstractButton*>(QStringLiteral("collate")),
            dialog.findChild<QAbstractButton*>(QStringLiteral("reverse")),
            dialog.findChild<QWidget*>(QStringLiteral("duplex"))};
}

// The job prints the whole listing one page to a side, so the dialog offers no page range, no
// odd or even pages and no pages per sheet; Qt's dialog offers them for a CUPS queue whatever
// its options say, so the tests' CUPS daemon is needed to see them go.
TEST(PrintDialog, OffersNoPageRangeNoPageSetAndNoPagesPerSheet) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    if (queue.isEmpty()) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    limitOptionsToTheDestination(dialog);
    limitToWholeListings(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    for (const int row :
         {printers->findText(queue), printers->count() - 1, printers->findText(queue)}) {
        ASSERT_GE(row, 0);
        printers->setCurrentIndex(row);
        for (const char* name : {"gbPrintRange", "pageSetCombo"}) {
            auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << name << ": Qt's print dialog names it differently";
            EXPECT_TRUE(control->isHidden()) << name << " on " << row;
        }
    }
    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    ASSERT_NE(properties, nullptr);
    bool looked = false;
    // Once the properties dialog is up (a minute at most: the guard only ends a click that never
    // opens it), its pages-per-sheet group is looked at and the dialog closed.
    QTimer watch;
    QDeadlineTimer giveUp(std::chrono::minutes(1));
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        const bool up = shown != nullptr && shown != &dialog && shown->isVisible();
        if (!up && !giveUp.hasExpired()) {
            return;
        }
        watch.stop();
        auto* perSheet = dialog.findChild<QWidget*>(QStringLiteral("pagesPerSheetButtonGroup"));
        looked = up && perSheet != nullptr;
        if (perSheet != nullptr) {
            EXPECT_TRUE(perSheet->isHidden());
            EXPECT_FALSE(perSheet->isVisible());
        }
        if (shown != nullptr && shown != &dialog) {
            shown->reject();
        }
    });
    watch.start(10);
    properties->click();  // the properties dialog runs until the watch closes it
    EXPECT_TRUE(looked);
    dialog.reject();
}

// With no print server running, Qt's dialog offers Print to File alone: a line at its top says
// why. A server with a printer needs no such line.
TEST(PrintDialog, SaysWhyPrintToFileIsTheOnlyChoiceWhenNoServerRuns) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    if (!queue.isEmpty()) {
        EXPECT_EQ(whyOnlyPrintToFile(std::chrono::seconds(5)), QString());
    }
    // Nothing listens on port 1 of the loopback interface.
    const ScopedEnvironment server("CUPS_SERVER", "127.0.0.1:1");
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again
    const auto back = qScopeGuard([] { cupsSetServer(nullptr); });
    const QString reason = whyOnlyPrintToFile(std::chrono::seconds(5));
    EXPECT_EQ(reason, QStringLiteral("The print server (CUPS) is not running, so Print to File is "
                                     "the only choice."));

    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    sayWhyOnlyPrintToFile(dialog, reason);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->count(), 1) << "a printer is offered with no server";
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("onlyPrintToFileNote"));
    ASSERT_NE(note, nullptr) << "Qt's print dialog has no column to put the line in";
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), reason);
    dialog.reject();
}

// Print to File writes one PDF in page order: copies, collation, reverse order and two-sided
// printing are not offered for it, and a queue (with the tests' CUPS daemon) offers them again.
TEST(PrintDialog, PrintToFileOffersNoOptionsTheFileCannotHonour) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(3);
    printer.setPageOrder(QPrinter::LastPageFirst);
    QPrintDialog dialog(&printer);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    limitOptionsToTheDestination(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    JobOptionControls c = jobOptionControls(dialog);
    ASSERT_TRUE(c.complete()) << "Qt's print dialog names its controls differently";

    const int file = c.printers->count() - 1;
    c.printers->setCurrentIndex(file);
    EXPECT_TRUE(c.noneOffered());
    EXPECT_EQ(c.copies->value(), 1);
    EXPECT_FALSE(c.reverse->isChecked());
    dialog.accept();
    EXPECT_EQ(printer.copyCount(), 1);
    EXPECT_EQ(printer.pageOrder(), QPrinter::FirstPageFirst);

    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    if (queue.isEmpty()) {
        return;
    }
    QPrintDialog again(&printer);
    again.setOptions(dialog.options());
    limitOptionsToTheDestination(again);
    again.show();
    c = jobOptionControls(again);
    const int queueRow = c.printers->findText(queue);
    ASSERT_GE(queueRow, 0);
    c.printers->setCurrentIndex(queueRow);
    EXPECT_TRUE(c.offered());
    c.printers->setCurrentIndex(c.printers->count() - 1);
    EXPECT_TRUE(c.noneOffered());
    again.reject();
}

// With the tests' CUPS daemon: copies, collation and reverse order chosen in the dialog reach the
// queue as the job's options; tests/scripts/window-cups.sh reads them back from the server.
TEST_F(PrintFromWindow, TheDialogsJobOptionsReachTheCupsQueue) {
    const QString queue = cupsQueue();
    if (queue.isEmpty()) {
        GTEST_SKIP() << kNeedsCups;
    }
    WindowUnderTest made = openOnQueue(queue, 80, [](QPrinter& printer) {
        printer.setCopyCount(2);
        printer.setCollateCopies(false);
        printer.setPageOrder(QPrinter::LastPageFirst);
    });
    clickPrint(*made.window);
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_TRUE(made.window->controls()
                    .statusBar->panelText(RunStatusBar::Panel::Progress)
                    .startsWith(QStringLiteral("Sent ")));
}

// With the tests' own CUPS daemon (tests/scripts/window_cups_test.sh sets the queue): a print
// from the window goes to the queue, next to the same listing as a PDF file for comparing.
TEST_F(PrintFromWindow, PrintsOnTheCupsQueue) {
    const QString queue = cupsQueue();
    const QString reference = qEnvironmentVariable("OSTRIVEL_TEST_REFERENCE");
    if (queue.isEmpty() || reference.isEmpty()) {
        GTEST_SKIP() << kNeedsCups;
    }
    for (int i = 0; i < 150; ++i) {
        makeFile(root_, QStringLiteral("dir%1/file%2.txt").arg(i % 3).arg(i), i);
    }
    bool toQueue = false;
    WindowUnderTest made = open([&](QPrinter& printer, QWidget*) {
        if (toQueue) {
            printer.setOutputFileName(QString());
            printer.setPrinterName(queue);
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(reference);
        }
        return true;
    });
    clickPrint(*made.window);
    toQueue = true;
    // The hand-over runs off the GUI thread: the window's events go on being handled, and the
    // status bar says what is happening meanwhile.
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString text =
            made.window->controls().statusBar->panelText(RunStatusBar::Panel::Progress);
        if (seen.isEmpty() || seen.back() != text) {
            seen << text;
        }
    });
    watch.start(0);
    clickPrint(*made.window);
    watch.stop();
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_GT(pdfPages(reference), 1);
    EXPECT_TRUE(seen.contains(QString::fromUtf8("Sending to printer\u2026")))
        << seen.join(u'|').toStdString();
    EXPECT_EQ(made.window->controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Sent %1 pages to %2").arg(pdfPages(reference)).arg(queue));
}

// With the tests' CUPS daemon stopped (SIGSTOP) once the job is open, the hand-over waits for the
// server on its own thread: the window goes on taking clicks, and a cancel click then ends the
// run with nothing delivered; tests/scripts/window-cups.sh checks that no job arrives once the
// server goes on.
TEST_F(PrintFromWindow, ACancelDuringTheHandOverToAStoppedServerSendsNothing) {
    const QString queue = cupsQueue();
    const int server = qEnvironmentVariableIntValue("OSTRIVEL_TEST_CUPSD_PID");
    if (queue.isEmpty() || server <= 0) {
        GTEST_SKIP() << kNeedsCups;
    }
    WindowUnderTest made = openOnQueue(queue, 150);
    MainWindow& w = *made.window;
    const auto resume = qScopeGuard([server] { ::kill(server, SIGCONT); });
    AtPause stop(5, [server] { ::kill(server, SIGSTOP); });
    bool pressed = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!pressed && w.controls().statusBar->panelText(RunStatusBar::Panel::Progress) ==
                            QString::fromUtf8("Sending to printer\u2026")) {
            pressed = true;
            pressStatus(w, 650);
        }
    });
    watch.start(10);
    clickPrint(w);
    watch.stop();

    EXPECT_TRUE(stop.fired());
    EXPECT_TRUE(pressed);
    ASSERT_EQ(made.boxes->size(), 1U) << made.boxes->back().text.toStdString();
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("650"));
    EXPECT_FALSE(w.running());
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printing canceled"));
}

TEST_F(PrintFromWindow, ACancelledRunOnTheCupsQueueSendsNoJob) {
    const QString queue = cupsQueue();
    if (queue.isEmpty()) {
        GTEST_SKIP() << kNeedsCups;
    }
    WindowUnderTest made = openOnQueue(queue, 150);
    MainWindow& w = *made.window;
    AtPause cancel(60, [&] { pressStatus(w, 650); });
    clickPrint(w);
    EXPECT_TRUE(cancel.fired());
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("650"));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printing canceled"));
}

}  // namespace
}  // namespace ostrivel::testing
