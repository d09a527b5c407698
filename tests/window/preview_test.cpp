// SPDX-License-Identifier: GPL-3.0-or-later
// File, Print Preview: the listing laid out by the same run as Print on the same printer and
// paper, kept instead of handed over, shown in the preview, and from there printed or saved as
// the very PDF that was shown, without a second run.
#include <QAction>
#include <QPdfDocument>
#include <QPdfView>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <filesystem>

#include "print/finished_job.h"
#include "tests/window/window_fixture.h"
#include "widgets/icon_button.h"
#include "widgets/run_status_bar.h"

namespace ostrivel::testing {
namespace {

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PreviewFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        ASSERT_TRUE(out_.isValid());
        root_ = QDir(tree_.path()).canonicalPath();
        for (int i = 0; i < 240; ++i) {
            makeFile(root_, QStringLiteral("dir%1/file%2.txt").arg(i % 4).arg(i), i);
        }
    }

    WindowUnderTest open(const QString& saveName = {}) {
        WindowOptions options;
        options.directory = root_;
        options.printDialog = [this](QPrinter& printer, QWidget*) {
            pointAt(printer, outPath(QStringLiteral("printed.pdf")));
            return true;
        };
        options.saveName = saveName;
        WindowUnderTest made = makeWindow(options);
        made.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.window.get()));
        return made;
    }

    static void pointAt(QPrinter& printer, const QString& file) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    }
    QString outPath(const QString& name) const { return QDir(out_.path()).filePath(name); }
    QStringList outputFiles() const {
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Leaves the tree empty, so a second run could not print what the preview shows.
    void emptyTree() const {
        for (const auto& entry : std::filesystem::directory_iterator(root_.toStdString())) {
            std::filesystem::remove_all(entry.path());
        }
    }

    QTemporaryDir tree_;
    QTemporaryDir out_;
    QString root_;
};

TEST_F(PreviewFromWindow, ThePreviewShowsWhatPrintWouldPrintAndHandsNothingOver) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    QTest::mouseClick(w.controls().printButton, Qt::LeftButton);  // the reference, by Print
    const QString printed = outPath(QStringLiteral("printed.pdf"));
    ASSERT_GT(pdfPages(printed), 1);

    const QString target = outPath(QStringLiteral("previewed.pdf"));
    pointAt(w.printer(), target);
    w.controls().previewAction->trigger();

    ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->pageCount(), pdfPages(printed));
    EXPECT_EQ(preview->job().options().fileName, target);
    EXPECT_EQ(preview->destinationName(), QStringLiteral("previewed.pdf"));
    EXPECT_EQ(outputFiles(), QStringList{QStringLiteral("printed.pdf")});  // nothing handed over
    // pdftotext runs in a process of its own, where the preview's file name means nothing.
    QTemporaryDir copies;
    const QString shown = QDir(copies.path()).filePath(QStringLiteral("shown.pdf"));
    QFile file(shown);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents(preview->job().readableName()));
    file.close();
    const QString text = pdfText(shown);
    EXPECT_TRUE(text.contains(QStringLiteral("Directory of ") + root_ + QStringLiteral("/*.*")));
    EXPECT_EQ(pdfText(printed).count(QStringLiteral("file")), text.count(QStringLiteral("file")));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress), QString());

    // Paging: the page box follows the view and the view follows the page box.
    preview->goToPage(preview->pageCount() - 1);
    // The view moves as its events come; a minute is only a guard.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return preview->currentPage() == preview->pageCount() - 1; }, 60000))
        << "on page " << preview->currentPage();
    auto* pageBox = preview->findChild<QSpinBox*>(QStringLiteral("pageBox"));
    ASSERT_NE(pageBox, nullptr);
    EXPECT_EQ(pageBox->value(), preview->pageCount());
    pageBox->setValue(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->currentPage() == 0; }, 60000))
        << "on page " << preview->currentPage();
    const qreal zoom = preview->view().zoomFactor();
    preview->zoomBy(2);
    EXPECT_DOUBLE_EQ(preview->view().zoomFactor(), zoom * 2);
}

// Print and Save as PDF each put the bytes the preview shows where they go, after the tree the
// listing was made from is gone, and keep them for the next.
TEST_F(PreviewFromWindow, PrintAndSaveHandOverTheShownPdfWithoutASecondRun) {
    const QString copy = outPath(QStringLiteral("copy.pdf"));
    WindowUnderTest made = open(copy);
    MainWindow& w = *made.window;
    const QString target = outPath(QStringLiteral("listing.pdf"));
    pointAt(w.printer(), target);
    w.controls().previewAction->trigger();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    const QByteArray shown = contents(preview->job().readableName());
    ASSERT_TRUE(shown.startsWith("%PDF"));
    emptyTree();

    struct Step {
        const char* name;
        QAction* action;
        QString file;
        QString message;
    };
    const QString pages = QString::number(preview->pageCount());
    const Step steps[] = {
        {"print", preview->printAction(), target,
         QStringLiteral("Printed %1 pages to listing.pdf").arg(pages)},
        {"save", preview->saveAction(), copy,
         QStringLiteral("Saved %1 pages to copy.pdf").arg(pages)},
        {"print again", preview->printAction(), target,
         QStringLiteral("Printed %1 pages to listing.pdf").arg(pages)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QFile::remove(step.file);
        step.action->trigger();
        ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
        EXPECT_EQ(contents(step.file), shown);
        EXPECT_EQ(preview->statusBar()->currentMessage(), step.message);
    }
    EXPECT_EQ(outputFiles(),
              (QStringList{QStringLiteral("copy.pdf"), QStringLiteral("listing.pdf")}));

    preview->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.previewWindow(), nullptr);
}

TEST_F(PreviewFromWindow, AFailedHandOverIsReportedAndThePreviewStays) {
    WindowUnderTest made = open(QStringLiteral("/proc/no such folder/copy.pdf"));
    MainWindow& w = *made.window;
    pointAt(w.printer(), outPath(QStringLiteral("listing.pdf")));
    w.controls().previewAction->trigger();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    preview->saveAction()->trigger();
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_TRUE(made.boxes->front().text.contains(QStringLiteral("copy.pdf")))
        << made.boxes->front().text.toStdString();
    EXPECT_EQ(w.previewWindow(), preview);
    EXPECT_TRUE(contents(preview->job().readableName()).startsWith("%PDF"));
}

TEST_F(PreviewFromWindow, ACancelledRunShowsNoPreviewAndLeavesNothing) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    pointAt(w.printer(), outPath(QStringLiteral("listing.pdf")));
    AtPause cancel(60, [&] {
        const int x = w.scale().toScreen(650);
        QTest::mousePress(w.controls().statusBar, Qt::LeftButton, {},
                          QPoint(x, w.controls().statusBar->height() / 2));
    });
    w.controls().previewAction->trigger();
    EXPECT_TRUE(cancel.fired());
    EXPECT_EQ(w.previewWindow(), nullptr);
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress),
              QStringLiteral("Printing canceled"));

    // The next Print hands its job over again: the preview's keeping ended with its run.
    QTest::mouseClick(w.controls().printButton, Qt::LeftButton);
    EXPECT_GT(pdfPages(outPath(QStringLiteral("printed.pdf"))), 1);
}

// With the daemon of tests/scripts/window-cups.sh: the preview's Print sends the shown PDF to
// the queue, which the script compares with the copy saved here.
TEST_F(PreviewFromWindow, PrintsThePreviewOnTheCupsQueue) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_QUEUE");
    const QString reference = qEnvironmentVariable("OSTRIVEL_TEST_REFERENCE");
    if (queue.isEmpty() || reference.isEmpty()) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    WindowUnderTest made = open(reference);
    MainWindow& w = *made.window;
    w.printer().setOutputFileName(QString());
    w.printer().setPrinterName(queue);
    w.controls().previewAction->trigger();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->destinationName(), queue);
    emptyTree();
    preview->saveAction()->trigger();
    preview->printAction()->trigger();
    ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    EXPECT_EQ(preview->statusBar()->currentMessage(),
              QStringLiteral("Sent %1 pages to %2").arg(preview->pageCount()).arg(queue));
    EXPECT_EQ(contents(reference), contents(preview->job().readableName()));
}

TEST(PreviewSize, FitsTheScreensRoomAndKeepsTheLastSizeWhereItFits) {
    const struct {
        const char* name = nullptr;
        QRect available;
        QSize last;
        QSize size;
    } cases[] = {
        {"a big screen", {0, 0, 1920, 1200}, {}, {900, 1000}},
        {"1366 x 768 less a panel", {0, 27, 1366, 741}, {}, {900, 693}},
        {"the last size", {0, 0, 1920, 1200}, {700, 500}, {700, 500}},
        {"a last size too big now", {0, 0, 1024, 600}, {1600, 1100}, {1008, 552}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(previewSize(c.available, c.last), c.size);
    }
}

// On the small offscreen screen the whole preview, status bar included, is on the screen; a
// size the user gave it is the next preview's.
TEST_F(PreviewFromWindow, ThePreviewFitsTheScreenAndTheNextOneTakesItsLastSize) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    pointAt(w.printer(), outPath(QStringLiteral("previewed.pdf")));
    w.controls().previewAction->trigger();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    const QRect available = preview->screen()->availableGeometry();
    ASSERT_LT(available.height(), 1000);  // smaller than the preview's own wish
    EXPECT_TRUE(available.contains(preview->geometry()))
        << preview->geometry().width() << "x" << preview->geometry().height();
    EXPECT_TRUE(available.contains(preview->statusBar()->geometry().translated(preview->pos())));
    preview->resize(500, 400);
    preview->close();
    QCoreApplication::processEvents();
    w.controls().previewAction->trigger();
    ASSERT_NE(w.previewWindow(), nullptr);
    EXPECT_EQ(w.previewWindow()->size(), QSize(500, 400));
    EXPECT_TRUE(made.boxes->empty());
}

// With no printer set up, the preview lays the listing out on the locale's paper (A4 here, the
// tests' locale being C) and says why Print cannot be used; Save as PDF still works.
TEST_F(PreviewFromWindow, WithNoPrinterThePreviewUsesTheLocalesPaperAndSaysWhyPrintIsOff) {
    WindowUnderTest made = open(outPath(QStringLiteral("saved.pdf")));
    MainWindow& w = *made.window;
    w.printer().setOutputFileName(QString());
    w.printer().setOutputFormat(QPrinter::PdfFormat);  // what Qt falls back to with no printer
    w.controls().previewAction->trigger();
    ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    PreviewWindow* preview = w.previewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->job().options().pageLayout.pageSize().id(), QPageSize::A4);
    EXPECT_FALSE(preview->printAction()->isEnabled());
    EXPECT_TRUE(preview->statusBar()->currentMessage().contains(QStringLiteral("no printer")))
        << preview->statusBar()->currentMessage().toStdString();
    preview->saveAction()->trigger();
    EXPECT_TRUE(QFileInfo::exists(outPath(QStringLiteral("saved.pdf"))));
    EXPECT_TRUE(made.boxes->empty());
}

// With the daemon of tests/scripts/window-cups.sh and its queue whose PPD makes Letter the
// default paper, printable in 18 36 594 756: before the print dialog has chosen a paper, the
// preview lays out on the queue's own Letter inside those margins, whatever paper the printer
// object holds; once the dialog has chosen one, that paper, still inside the queue's margins.
TEST_F(PreviewFromWindow, TheQueuesPaperAndMarginsMakeThePages) {
    const QString queue = qEnvironmentVariable("OSTRIVEL_TEST_MARGIN_QUEUE");
    if (queue.isEmpty()) {
        GTEST_SKIP() << "needs the CUPS daemon of tests/scripts/window-cups.sh";
    }
    WindowUnderTest made = open(outPath(QStringLiteral("shown.pdf")));
    MainWindow& w = *made.window;
    w.printer().setOutputFileName(QString());
    w.printer().setPrinterName(queue);
    w.printer().setPageSize(QPageSize(QPageSize::A4));
    w.controls().previewAction->trigger();
    ASSERT_NE(w.previewWindow(), nullptr);
    ASSERT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    // 576 by 720 points at 600 pixels per inch.
    EXPECT_EQ(w.listingJob().pageState().printableWidth, 4800);
    EXPECT_EQ(w.listingJob().pageState().printableHeight, 6000);
}

}  // namespace
}  // namespace ostrivel::testing
