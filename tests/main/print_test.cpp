// The Print button through the whole chain: the print dialog on the program's printer, the
// engine's run reading the window's controls live, and the job layer writing the PDF.
#include <QCheckBox>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/main/window_fixture.h"
#include "widgets/directory_list_box.h"
#include "widgets/icon_button.h"
#include "widgets/status_panels.h"

namespace ostrivel::testing {
namespace {

// Calls `action` once, at the `n`-th time the event loop gets to run: each of the engine's
// message pauses runs it once.
class AtPause : public QObject {
  public:
    // The zero interval makes the timer due on each pass of the event loop. With `n` of 5, the
    // first four timeouts only count down and the fifth runs the action. `n` must be at least 1:
    // from 0 the countdown goes straight to -1 and the action is never called.
    AtPause(int n, std::function<void()> action) : remaining_(n), action_(std::move(action)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (--remaining_ == 0) {
                // Stopped before the action runs, because an action such as a second print or a
                // click that shows a box may process events itself, and the timer would otherwise
                // tick on inside it.
                timer_.stop();
                action_();
            }
        });
        timer_.start();
    }
    // The count reaches 0 before the action is called, so this is already true while the action is
    // still going on. The tests read it after the print has returned, to be sure the action did
    // not miss the run.
    bool fired() const { return remaining_ <= 0; }

  private:
    int remaining_;
    std::function<void()> action_;
    // Declared last, so it is destroyed first: no timeout can reach `action_` or `remaining_` once
    // they are gone.
    QTimer timer_;
};

// Points the printer at a PDF file, as Print to File in the dialog does.
PrintDialogRunner printToFile(const QString& file, int* runs = nullptr) {
    // The file name is copied into the closure, but `runs` is only a pointer, so the caller's
    // counter must outlive the window that holds this runner.
    return [file, runs](QPrinter& printer, QWidget*) {
        if (runs != nullptr) {
            ++*runs;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        // True stands for a dialog that was accepted; the tests of a cancelled dialog return false
        // here.
        return true;
    };
}

// Drives the real window with mouse events and looks only at what comes out: the PDF, the recorded
// message boxes and the status panels. Each test makes its own window as a local variable, so the
// window is gone before the fixture removes the two temporary folders.
class PrintFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        ASSERT_TRUE(out_.isValid());
        // The heading in the PDF is compared with this path as text, so a temporary folder reached
        // through a symbolic link has to be resolved first.
        root_ = QDir(tree_.path()).canonicalPath();
        pdf_ = QDir(out_.path()).filePath(QStringLiteral("listing.pdf"));
    }

    // Makes the window on the test's tree and waits until it is on the screen. The wait is checked
    // with EXPECT, since an ASSERT needs a function that returns void and this one returns the
    // window.
    WindowUnderTest open(PrintDialogRunner dialog) {
        WindowOptions options;
        options.directory = root_;
        options.printDialog = std::move(dialog);
        WindowUnderTest made = makeWindow(options);
        made.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.window.get()));
        return made;
    }

    // The tests read the PDF and the boxes straight after this call, so they rely on the click's
    // handler carrying the whole print through before it returns.
    static void clickPrint(MainWindow& w) {
        QTest::mouseClick(w.controls().printButton, Qt::LeftButton);
    }
    // `designX` is scaled, `screenOffset` is added afterwards in real pixels. If design pixel 580
    // falls on screen pixel 870, an offset of 1 presses 871, the very next pixel, where scaling
    // 581 could land further to the right.
    static void pressStatus(MainWindow& w, int designX, int screenOffset = 0) {
        const int x = w.scale().toScreen(designX) + screenOffset;
        QTest::mousePress(w.controls().statusPanels, Qt::LeftButton, {},
                          QPoint(x, w.controls().statusPanels->height() / 2));
    }
    // Hidden and system entries are listed too, so a temporary file with a leading dot counts as
    // something left behind.
    QStringList outputFiles() const {
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir tree_;
    // Apart from the listed tree, so neither the PDF nor a temporary file next to it can turn up
    // in the listing or change its totals.
    QTemporaryDir out_;
    QString root_;
    QString pdf_;
};

TEST_F(PrintFromWindow, PrintsTheChosenDirectoryIntoThePdfChosenInTheDialog) {
    makeFile(root_, QStringLiteral("alpha.txt"), 1234);
    makeFile(root_, QStringLiteral("beta.doc"), 10);
    // Lies one level down and is still expected in the listing, as subdirectories are included by
    // default. The three sizes make the total checked below: 1234 + 10 + 5 = 1,249 bytes.
    makeFile(root_, QStringLiteral("sub/gamma.txt"), 5);
    int runs = 0;
    WindowUnderTest made = open(printToFile(pdf_, &runs));
    MainWindow& w = *made.window;

    clickPrint(w);

    // One click asks the dialog exactly once.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_EQ(w.engine().state().pixelsX, 600);
    EXPECT_EQ(w.engine().state().pixelsY, 600);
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
    EXPECT_EQ(w.controls().statusPanels->panelText(0), QString());
    EXPECT_EQ(w.controls().statusPanels->panelText(1), QString());
}

TEST_F(PrintFromWindow, CancellingTheDialogPrintsNothingAndLeavesTheStatusBar) {
    makeFile(root_, QStringLiteral("alpha.txt"));
    WindowUnderTest made = open([](QPrinter&, QWidget*) { return false; });
    MainWindow& w = *made.window;
    // A text put there beforehand shows that the status bar is not touched until the dialog has
    // been accepted; an empty panel could not tell "left alone" from "cleared".
    w.controls().statusPanels->setPanelText(0, QStringLiteral("as it was"));
    clickPrint(w);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_EQ(w.controls().statusPanels->panelText(0), QStringLiteral("as it was"));
}

TEST_F(PrintFromWindow, APressRightOfTheFirstPanelIsTheCancelClick) {
    WindowUnderTest made = open([](QPrinter&, QWidget*) { return false; });
    MainWindow& w = *made.window;
    // Both presses fall within the first panel, one near its left edge and one on its last pixel,
    // and must do nothing.
    pressStatus(w, 3);
    pressStatus(w, 580);
    EXPECT_TRUE(made.boxes->empty());
    EXPECT_FALSE(w.engine().state().cancelled);

    // The last pixel of the first panel is design pixel 580; the next one is right of it.
    pressStatus(w, 580, 1);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Information);
    // The box shows the place of the press in design pixels. A text that is not a number converts
    // to 0 and fails the next check as well.
    const int shown = made.boxes->front().text.toInt();
    // On a scale smaller than the design, several design pixels share one screen pixel, so the
    // neighbouring screen pixel may stand for more than 581. At half size, for example, each step
    // on the screen covers two design pixels.
    EXPECT_GE(shown, 581);
    if (w.scale().fontHeight() >= DesignScale::kDesignFontHeight) {
        EXPECT_EQ(shown, 581);  // every design pixel has a screen pixel of its own
    }
    // The press sets the flag even though no run is going on.
    EXPECT_TRUE(w.engine().state().cancelled);
}

TEST_F(PrintFromWindow, AFailingPrinterShowsTheErrorBoxAndTheWindowGoesOnWorking) {
    makeFile(root_, QStringLiteral("alpha.txt"));
    bool broken = true;
    // Captures by reference, so changing `broken` later alters what the same window's next dialog
    // chooses.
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
    // Still the one box from the failed print: the second print adds none, and the failure has not
    // left the window believing that a run is in progress.
    EXPECT_EQ(made.boxes->size(), 1U);
    EXPECT_TRUE(QFileInfo::exists(pdf_));
}

// Lines of the PDF's text that hold a row of one of the long-named files.
QStringList rowLines(const QString& text) {
    // Rows are recognised by their long name, which stays in the listing when the short name
    // column is switched off. Each row must come out as one line of text for the count to be the
    // number of files.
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
        // The number is padded to two digits, giving "long file name 00.txt" to "long file name
        // 39.txt". Names this long, with blanks in them, do not fit the 8.3 form, so their short
        // names have to be generated.
        makeFile(root_, QStringLiteral("long file name %1.txt").arg(i, 2, 10, QLatin1Char('0')));
    }
    WindowUnderTest made = open(printToFile(pdf_));
    MainWindow& w = *made.window;
    w.controls().includeSubdirectoriesCheck->setChecked(false);
    // The tenth pause has to fall after the first row and before the last one of the 40. Too early
    // or too late, and the checks on `firstWithout` fail because no change is seen among the rows.
    AtPause untick(10, [&] { QTest::mouseClick(w.controls().shortNameCheck, Qt::LeftButton); });

    clickPrint(w);

    EXPECT_TRUE(untick.fired());
    EXPECT_FALSE(w.settings().shortNameOn());
    ASSERT_TRUE(QFileInfo::exists(pdf_));
    const QStringList rows = rowLines(pdfText(pdf_));
    // Stops here if a row is missing or doubled, as the search below only makes sense on the
    // complete list.
    ASSERT_EQ(rows.size(), 40) << rows.join(u'\n').toStdString();
    // Generated short names carry a "~": the first rows have them, the rows after the change
    // do not, and the change holds to the end.
    const auto firstWithout = std::find_if(rows.begin(), rows.end(),
                                           [](const QString& row) { return !row.contains(u'~'); });
    // Not the first row: at least one was printed while the box was still ticked.
    ASSERT_NE(firstWithout, rows.begin());
    // Not the end: at least one row was printed after the change.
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
    // Design pixel 600 is beyond the first panel, which ends at 580, so this press is the cancel
    // click. The fifth pause falls inside the run over 40 files.
    AtPause cancel(5, [&] { pressStatus(w, 600); });

    clickPrint(w);

    EXPECT_TRUE(cancel.fired());
    ASSERT_EQ(made.boxes->size(), 1U);
    // The only box is the one the cancel click itself shows, with its position; the cancelled run
    // adds no error box.
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("600"));
    EXPECT_TRUE(outputFiles().isEmpty()) << outputFiles().join(u' ').toStdString();
    EXPECT_EQ(w.controls().statusPanels->panelText(0), QStringLiteral("Printing canceled"));
    EXPECT_EQ(w.controls().statusPanels->panelText(1), QString());
}

TEST_F(PrintFromWindow, ASecondPrintDuringARunIsRefusedAndTheFirstRunCompletes) {
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    int runs = 0;
    WindowUnderTest made = open(printToFile(pdf_, &runs));
    MainWindow& w = *made.window;
    // The second click arrives from inside the first one's handler, through the events that the
    // engine lets run at its pauses.
    AtPause again(5, [&] { clickPrint(w); });

    clickPrint(w);

    EXPECT_TRUE(again.fired());
    // The dialog is asked for the second print too, so the refusal comes only after it has been
    // accepted.
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(made.boxes->front().title, QStringLiteral("Ostrivel"));
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("Printing in progress."));
    // Both dialogs chose this same file, so a complete listing shows that the refused print did
    // not overwrite or truncate it.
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
    // The click is left to a timer so that the print starts inside `exec()`. Exit then asks a
    // running message loop to quit while the print is still further up the stack.
    QTimer::singleShot(0, &w, [&] { clickPrint(w); });

    // Returns only after the print's handler has come back, so the file can be read right below.
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(quit.fired());
    EXPECT_TRUE(made.boxes->empty());
    // All 40 files in the total show that the exit did not cut the listing short.
    const QString text = pdfText(pdf_);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Total: 40 files;"))))
        << text.toStdString();
}

// With the tests' own CUPS daemon (tests/scripts/window_cups_test.sh sets the queue): a print
// from the window goes to the queue, next to the same listing as a PDF file for comparing.
TEST_F(PrintFromWindow, PrintsOnTheCupsQueue) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    const QString reference = qEnvironmentVariable("OSTRIVEL_TEST_REFERENCE");
    // Without the two variables the test is skipped rather than failed, so the suite also passes
    // on a machine that has no such daemon.
    if (queue.isEmpty() || reference.isEmpty()) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    for (int i = 0; i < 150; ++i) {
        // Spreads the files over three directories of 50 and gives each its number as its size:
        // number 4 becomes "dir1/file4.txt" with 4 bytes. So many rows also make the listing
        // longer than one page, which is checked at the end.
        makeFile(root_, QStringLiteral("dir%1/file%2.txt").arg(i % 3).arg(i), i);
    }
    bool toQueue = false;
    WindowUnderTest made = open([&](QPrinter& printer, QWidget*) {
        if (toQueue) {
            // The printer may still carry the file of the first print. An empty file name turns
            // printing to a file off, and without that the second listing would not go to the
            // queue.
            printer.setOutputFileName(QString());
            printer.setPrinterName(queue);
        } else {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(reference);
        }
        return true;
    });
    // The first print writes the reference file; the second, from the same window with the same
    // settings, goes to the queue.
    clickPrint(*made.window);
    toQueue = true;
    clickPrint(*made.window);
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_GT(pdfPages(reference), 1);
}

TEST_F(PrintFromWindow, ACancelledRunOnTheCupsQueueSendsNoJob) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    if (queue.isEmpty()) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    for (int i = 0; i < 150; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open([&](QPrinter& printer, QWidget*) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(queue);
        return true;
    });
    MainWindow& w = *made.window;
    // The sixtieth pause falls well into a run over 150 files, and design pixel 650 lies right of
    // the first panel, so the press cancels.
    AtPause cancel(60, [&] { pressStatus(w, 650); });
    clickPrint(w);
    EXPECT_TRUE(cancel.fired());
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().text, QStringLiteral("650"));
    EXPECT_EQ(w.controls().statusPanels->panelText(0), QStringLiteral("Printing canceled"));
}

}  // namespace
}  // namespace ostrivel::testing
