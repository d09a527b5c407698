// SPDX-License-Identifier: GPL-3.0-or-later
// File, Export Listing…: the window's run into an export file, against the command line's.
#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "widgets/run_status_bar.h"
#include "window/printing/window_export.h"

namespace ostrivel::testing {
namespace {

// Each test builds a small tree of four files, opens a main window on it with the save dialog's
// answer already fixed, and triggers the export action. The trigger returns only when the run is
// over, so the tests read the written file, the status bar and the recorded boxes straight after
// it. Anything that has to happen during a run is set up beforehand as an AtPause callback. The
// tree and the output sit in separate temporary directories, so an export never lists itself.
class ExportFromWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        ASSERT_TRUE(out_.isValid());
        // The canonical path resolves symbolic links, so the window and the command line are given
        // the same spelling of the root.
        root_ = QDir(tree_.path()).canonicalPath();
        makeFile(root_, QStringLiteral("alpha.txt"), 1234);
        // The comma and the quotes in this name make the CSV writer quote and escape the field.
        makeFile(root_, QStringLiteral("a, \"quoted\" name.doc"), 10);
        makeFile(root_, QStringLiteral("sub/gamma.txt"), 5);
        makeFile(root_, QStringLiteral("sub/deeper/Long file name.txt"), 7);
    }

    // The choice stands in for the user's answer to the save dialog, and nullopt means the dialog
    // was declined. The exposure check is an EXPECT because ASSERT macros cannot be used in a
    // function that returns a value.
    WindowUnderTest open(std::optional<ExportChoice> choice) {
        WindowOptions options;
        options.directory = root_;
        options.exportChoice = std::move(choice);
        WindowUnderTest made = makeWindow(options);
        made.window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.window.get()));
        return made;
    }
    QString output(const char* name) const {
        return QDir(out_.path()).filePath(QLatin1String(name));
    }
    // Hidden and system entries are included so that a partly written file under a dot name would
    // also be seen.
    QStringList outputFiles() const {
        return QDir(out_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    static QString progress(const MainWindow& w) {
        return w.controls().statusBar->panelText(RunStatusBar::Panel::Progress);
    }
    // ostrivel-print's export of the same tree with its defaults, which are the window's.
    QByteArray commandLineExport(const QString& file) const {
        QProcess run;
        // The arguments go to the program as a list with no shell between, so paths need no
        // quoting.
        run.start(QStringLiteral(OSTRIVEL_PRINT_PROGRAM), {QStringLiteral("-o"), file, root_});
        EXPECT_TRUE(run.waitForFinished(60000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        QFile written(file);
        EXPECT_TRUE(written.open(QIODevice::ReadOnly));
        return written.readAll();
    }

    QTemporaryDir tree_;
    QTemporaryDir out_;
    QString root_;
};

TEST_F(ExportFromWindow, CsvHoldsTheRowsOfTheCommandLinesExport) {
    WindowUnderTest made = open(ExportChoice{output("listing.csv"), ExportFormat::Csv});
    MainWindow& w = *made.window;

    w.controls().exportAction->trigger();

    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(made.boxes->empty()) << made.boxes->front().text.toStdString();
    QFile csv(output("listing.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray window = csv.readAll();
    EXPECT_EQ(window, commandLineExport(output("cli.csv")));
    // The field is wrapped in quotes and each inner quote is doubled.
    EXPECT_TRUE(window.contains("\"a, \"\"quoted\"\" name.doc\"")) << window.toStdString();
    // The last row ends with a line break too: one header and four rows give five.
    EXPECT_EQ(window.count("\r\n"), 5) << "a header and four files";
    EXPECT_EQ(progress(w), QStringLiteral("Exported 4 files to listing.csv"));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Cancel), QString());
}

// The window's settings as they stand: fields and the walk, as Print would take them.
TEST_F(ExportFromWindow, TakesTheWindowsSettings) {
    WindowUnderTest made = open(ExportChoice{output("listing.json"), ExportFormat::Json});
    MainWindow& w = *made.window;
    // Both boxes start checked, so one click turns each off. Only the two files directly in the
    // root remain, which gives the count of 2 below.
    QTest::mouseClick(w.controls().includeSubdirectoriesCheck, Qt::LeftButton);
    QTest::mouseClick(w.controls().attributesCheck, Qt::LeftButton);

    w.controls().exportAction->trigger();

    QFile json(output("listing.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QByteArray text = json.readAll();
    EXPECT_TRUE(text.contains("\"size\": 1234")) << text.toStdString();
    EXPECT_FALSE(text.contains("gamma.txt")) << "the subdirectories were left out";
    EXPECT_FALSE(text.contains("\"attributes\"")) << "the attributes were not asked for";
    EXPECT_EQ(progress(w), QStringLiteral("Exported 2 files to listing.json"));
}

// Directories only: the files are counted but not listed, and the end-of-run word counts them.
TEST_F(ExportFromWindow, DirectoriesOnlyCountsTheFilesItDoesNotList) {
    WindowUnderTest made = open(ExportChoice{output("listing.txt"), ExportFormat::Text});
    MainWindow& w = *made.window;
    QTest::mouseClick(w.controls().directoriesOnlyCheck, Qt::LeftButton);

    w.controls().exportAction->trigger();

    QFile text(output("listing.txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray written = text.readAll();
    EXPECT_FALSE(written.contains("alpha.txt")) << written.toStdString();
    // The sizes add up across all levels: 1234 + 10 + 5 + 7 = 1256.
    EXPECT_TRUE(written.contains("Total: 4 files;  1,256 bytes")) << written.toStdString();
    EXPECT_EQ(progress(w), QStringLiteral("Exported 4 files to listing.txt"));
}

TEST_F(ExportFromWindow, ACancelDuringTheRunLeavesNoFile) {
    // The extra files must exist before the window opens and the run starts; they make the run
    // longer, so the cancel comes while there is still work left.
    for (int i = 0; i < 40; ++i) {
        makeFile(root_, QStringLiteral("file%1.txt").arg(i));
    }
    WindowUnderTest made = open(ExportChoice{output("listing.html"), ExportFormat::Html});
    MainWindow& w = *made.window;
    // This must be in place before the trigger, which does not return until the run has ended; the
    // key press has to come from inside the run.
    AtPause cancel(5, [&] { QTest::keyClick(&w, Qt::Key_Escape); });

    w.controls().exportAction->trigger();

    EXPECT_TRUE(cancel.fired());
    EXPECT_TRUE(outputFiles().isEmpty()) << outputFiles().join(u' ').toStdString();
    EXPECT_EQ(progress(w), QStringLiteral("Export canceled"));
}

// The one refusal of a second run covers every kind: an export and a preview asked for during an
// export are each refused with the same box, and the export goes on to the whole file.
TEST_F(ExportFromWindow, AnExportOrAPreviewDuringAnExportIsRefusedAndTheExportCompletes) {
    WindowUnderTest made = open(ExportChoice{output("listing.csv"), ExportFormat::Csv});
    MainWindow& w = *made.window;
    bool running = false;
    // Both actions are triggered from within the outer export's own trigger call. The flag records
    // that the export was still running then, so the refusals are tested against a live run.
    AtPause again(5, [&] {
        running = w.running();
        w.controls().exportAction->trigger();
        w.controls().previewAction->trigger();
    });

    w.controls().exportAction->trigger();

    EXPECT_TRUE(again.fired());
    EXPECT_TRUE(running);
    // One box for the export and one for the preview. The count is asserted before the loop, which
    // would pass unnoticed on an empty list.
    ASSERT_EQ(made.boxes->size(), 2U);
    for (const ShownBox& box : *made.boxes) {
        EXPECT_EQ(box.kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(box.text, QStringLiteral("Printing in progress."));
    }
    EXPECT_EQ(w.previewWindow(), nullptr);
    // Checked before commandLineExport, which adds cli.csv to the same directory.
    EXPECT_EQ(outputFiles(), QStringList{QStringLiteral("listing.csv")});
    QFile csv(output("listing.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), commandLineExport(output("cli.csv")));
    EXPECT_EQ(progress(w), QStringLiteral("Exported 4 files to listing.csv"));
    EXPECT_FALSE(w.running());
}

TEST_F(ExportFromWindow, DecliningTheSaveDialogRunsNothing) {
    WindowUnderTest made = open(std::nullopt);
    MainWindow& w = *made.window;

    w.controls().exportAction->trigger();

    EXPECT_TRUE(outputFiles().isEmpty());
    // Declining leaves the panel empty, without even the word for a canceled export, because no
    // run began.
    EXPECT_EQ(progress(w), QString());
    EXPECT_FALSE(w.running());
}

// A name without one of the formats' extensions gets the filter's; one with it keeps its own.
TEST(ExportChoice, FormatFromTheNameElseFromTheFilter) {
    struct Case {
        const char* name;
        const char* filter;
        const char* fileName;
        ExportFormat format;
    };
    // The extension is matched without regard to case, so list.HTM is Html even under the CSV
    // filter, and its spelling is kept. An unknown ending counts as part of the name: list.pdf
    // under the Text filter becomes list.pdf.txt. Where a filter has two patterns, the first is
    // the one added, so list.v2 becomes list.v2.html.
    const Case cases[] = {
        {"/t/list", "CSV (*.csv)", "/t/list.csv", ExportFormat::Csv},
        {"/t/list", "JSON (*.json)", "/t/list.json", ExportFormat::Json},
        {"/t/list.HTM", "CSV (*.csv)", "/t/list.HTM", ExportFormat::Html},
        {"/t/list.txt", "JSON (*.json)", "/t/list.txt", ExportFormat::Text},
        {"/t/list.pdf", "Text (*.txt)", "/t/list.pdf.txt", ExportFormat::Text},
        {"/t/list.v2", "HTML (*.html *.htm)", "/t/list.v2.html", ExportFormat::Html},
    };
    for (const Case& c : cases) {
        const ExportChoice choice =
            exportChoiceFor(QString::fromUtf8(c.name), QString::fromUtf8(c.filter));
        EXPECT_EQ(choice.fileName, QString::fromUtf8(c.fileName)) << c.name;
        EXPECT_EQ(choice.format, c.format) << c.name;
    }
}

}  // namespace
}  // namespace ostrivel::testing
