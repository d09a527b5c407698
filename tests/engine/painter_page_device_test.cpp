// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/painter_page_device.h"
#include "tests/support/gui_application.h"
#include "tests/support/pdf_words.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "engine/common/errors.h"
#include "tests/engine/listing_run_rig.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// Most tests draw through a PainterPageDevice into a PdfFileTarget and then look at the target:
// its counters of opened, finished and discarded jobs, and the words pdfWords reads back from the
// PDF it wrote. The first two let a PagesRun do the drawing, while the others call the device
// directly. A job runs from begin() to finish(), abort() or the device's destructor, and the file
// is read only after finish(). Device places are in pixels at kResolution and places on the sheet
// in points, so sheetX and sheetY convert between them.
constexpr int kResolution = 300;
// 0.24 points to the pixel: 150 pixels are 36 points, half an inch.
constexpr double kPointsPerPixel = 72.0 / kResolution;
// Margins of the printable area, so that its edges are not the sheet's: 0.25 in left, 0.5 in top.
constexpr double kLeftEdge = 18;
constexpr double kTopEdge = 36;
// Two device pixels: the slack between Qt's rounded ascent and the box poppler derives from the
// font's own ascent.
constexpr double kSlack = 2 * kPointsPerPixel;

class PainterPageDeviceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }

    QString pdfPath(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Each test has a fixture object of its own and so an empty directory, which goes with it. The
    // checks that no file exists rely on that.
    QTemporaryDir dir_;
};

// Gives the first match in the order of the list. The pointer leads into `words`, so it holds only
// while that vector is alive and unchanged. A missing word gives nullptr, which callers must rule
// out before they read a position.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

// Where a text drawn at device pixel (x, y) has its box on the sheet, in points.
double sheetX(int x) {
    // sheetX(150) is 18 + 150 * 0.24 = 54 points.
    return kLeftEdge + x * kPointsPerPixel;
}
double sheetY(int y) {
    return kTopEdge + y * kPointsPerPixel;
}

TEST_F(PainterPageDeviceTest, RunIntoAPdfPutsHeadingAndTotalWhereTheyBelong) {
    RunRig rig;
    // The left and top margins are the same constants that sheetX and sheetY add, which is what
    // makes their results comparable with the words' boxes.
    PdfFileTarget target(pdfPath("run.pdf"), kResolution, {kLeftEdge, kTopEdge, 18, 18});
    PainterPageDevice device(target);
    PagesRun engine(rig.settings, rig.host, device, rig.fileSystem);
    engine.print();
    ASSERT_EQ(target.finished, 1);
    ASSERT_EQ(target.discarded, 0);

    const std::vector<PdfWord> words = pdfWords(target.path());
    // Stops the test here, since the next checks index the first three words.
    ASSERT_GE(words.size(), 3U) << "pdftotext read nothing from " << target.path().toStdString();
    EXPECT_EQ(words[0].text + u' ' + words[1].text + u' ' + words[2].text, "Directory of /top/*.*");
    // Half an inch in from the printable area's left edge and down from its top edge, with the
    // top of the text's box at that point.
    EXPECT_NEAR(words[0].xMin, kLeftEdge + 36, kSlack);
    EXPECT_NEAR(words[0].yMin, kTopEdge + 36, kSlack);

    // Taken from the engine after the run, because it depends on the font in use and the expected
    // places below are multiples of it.
    const int lineHeight = engine.pageState().lineHeight;
    EXPECT_GT(lineHeight, 40);
    const PdfWord* page = findWord(words, QStringLiteral("Page"));
    ASSERT_NE(page, nullptr);
    // One line below the heading, which starts at pixel 150. With a line of 50 pixels that is 36 +
    // 200 * 0.24 = 84 points.
    EXPECT_NEAR(page->yMin, sheetY(150 + lineHeight), kSlack);

    const PdfWord* total = findWord(words, QStringLiteral("Total:"));
    // findWord stops at the first "bytes", the one that must stand three lines above "Total:".
    const PdfWord* subtotal = findWord(words, QStringLiteral("bytes"));
    ASSERT_NE(total, nullptr);
    ASSERT_NE(subtotal, nullptr);
    EXPECT_NEAR(total->xMin, sheetX(150), kSlack);
    // The engine's curY after the run still has to be the line on which the total was drawn.
    EXPECT_NEAR(total->yMin, sheetY(engine.pageState().curY), kSlack);
    EXPECT_NEAR(total->yMin - subtotal->yMin, 3 * lineHeight * kPointsPerPixel, kSlack);
    for (const PdfWord& w : words) {
        EXPECT_EQ(w.page, 1) << w.text.toStdString();
    }
}

TEST_F(PainterPageDeviceTest, CancelledRunLeavesNoFile) {
    RunRig rig;
    PdfFileTarget target(pdfPath("cancelled.pdf"), kResolution);
    PainterPageDevice device(target);
    PagesRun engine(rig.settings, rig.host, device, rig.fileSystem);
    // The cancel comes from inside print(), through the host's callback, so it meets a run that is
    // under way. The lambda refers to `engine`, which is why it is set only now.
    rig.host.onPause = [&](int) { engine.cancel(); };
    engine.print();
    EXPECT_EQ(target.discarded, 1);
    EXPECT_EQ(target.finished, 0);
    EXPECT_FALSE(QFile::exists(target.path()));
    EXPECT_EQ(rig.host.panels[0], "Printing canceled");
}

TEST_F(PainterPageDeviceTest, JobLifecycleFinishesOrDiscardsThroughTheTarget) {
    PdfFileTarget target(pdfPath("job.pdf"), kResolution);
    PainterPageDevice device(target);
    EXPECT_FALSE(device.printing());
    device.begin();
    EXPECT_TRUE(device.printing());
    EXPECT_EQ(device.pixelsX(), kResolution);
    EXPECT_EQ(device.pixelsY(), kResolution);
    device.drawText(0, 0, QStringLiteral("dropped"));
    device.abort();
    EXPECT_FALSE(device.printing());
    EXPECT_EQ(target.discarded, 1);
    EXPECT_FALSE(QFile::exists(target.path()));
    // What the engine still draws before it sees the cancel goes nowhere.
    device.newPage();
    device.drawText(0, 0, QStringLiteral("late"));

    // An aborted job must leave the device and its target fit for another one on the same path.
    device.begin();
    device.drawText(0, 0, QStringLiteral("first"));
    device.newPage();
    device.drawText(0, 0, QStringLiteral("second"));
    device.finish();
    EXPECT_FALSE(device.printing());
    // Both begin() calls count as opened, but only the second job was finished.
    EXPECT_EQ(target.opened, 2);
    EXPECT_EQ(target.finished, 1);
    const std::vector<PdfWord> words = pdfWords(target.path());
    // Exactly two words: neither "dropped" from the aborted job nor "late", drawn between the
    // jobs, may turn up in the second job's file.
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0].text, "first");
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(words[1].text, "second");
    EXPECT_EQ(words[1].page, 2);
}

TEST_F(PainterPageDeviceTest, TargetThatCannotOpenIsNotAValidPrinter) {
    PdfFileTarget target(pdfPath("never.pdf"), kResolution);
    target.failOpen = true;
    PainterPageDevice device(target);
    try {
        device.begin();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), "Printer selected is not valid");
    }
    // A begin() that throws must not leave the device believing that it has a job.
    EXPECT_FALSE(device.printing());
}

TEST_F(PainterPageDeviceTest, DestructorDiscardsAnOpenJob) {
    PdfFileTarget target(pdfPath("open.pdf"), kResolution);
    {
        // The inner block ends the device's life before the target's, so that the target's
        // counters can still be read afterwards.
        PainterPageDevice device(target);
        device.begin();
        device.drawText(10, 10, QStringLiteral("never delivered"));
    }
    EXPECT_EQ(target.discarded, 1);
    EXPECT_EQ(target.finished, 0);
    EXPECT_FALSE(QFile::exists(target.path()));
}

TEST_F(PainterPageDeviceTest, MetricsComeFromTheDeviceAndTheFontPersistsAcrossJobs) {
    PdfFileTarget target(pdfPath("metrics.pdf"), 300);
    PainterPageDevice device(target);
    device.begin();
    device.setFontName(QStringLiteral("Liberation Mono"));
    device.setFontSize(12);
    const int height300 = device.textHeight(QStringLiteral("M"));
    const int width300 = device.textWidth(QStringLiteral("MMMMMMMMMM"));
    // 12 points at 300 ppi are 50 pixels to the em; a line is a little more.
    EXPECT_GE(height300, 50);
    EXPECT_LE(height300, 62);
    EXPECT_EQ(device.textWidth(QStringLiteral("iiiiiiiiii")), width300) << "a fixed-pitch face";
    EXPECT_EQ(device.textWidth(QString()), 0);
    EXPECT_EQ(device.textHeight(QString()), 0);
    // A fall back to a proportional default face would show in the width of the narrow letters
    // checked next.
    device.setFontName(QString());
    EXPECT_EQ(device.textWidth(QStringLiteral("iiiiiiiiii")), width300) << "empty name keeps it";
    device.finish();

    // The next job, on a device of twice the resolution, keeps face and size and measures anew.
    target.resolution = 600;
    device.begin();
    // Heights are whole pixels, so a rounding of one pixel at 300 per inch becomes two when
    // doubled.
    EXPECT_NEAR(device.textHeight(QStringLiteral("M")), 2 * height300, 2);
    EXPECT_NEAR(device.textWidth(QStringLiteral("MMMMMMMMMM")), 2 * width300, 4);
    EXPECT_EQ(device.textWidth(QStringLiteral("iiiiiiiiii")),
              device.textWidth(QStringLiteral("MMMMMMMMMM")));
    device.finish();
}

TEST_F(PainterPageDeviceTest, BoldWidensTheProportionalFace) {
    PdfFileTarget target(pdfPath("bold.pdf"), 300);
    PainterPageDevice device(target);
    device.begin();
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    const QString sample = QStringLiteral("Directory of /home/user/*.*");
    const int regular = device.textWidth(sample);
    device.setBold(true);
    EXPECT_GT(device.textWidth(sample), regular);
    device.setBold(false);
    // Back to the very same width: the measure must follow the current font in both directions.
    EXPECT_EQ(device.textWidth(sample), regular);
    device.finish();
}

struct PrintableAreaCase {
    std::string name;
    QPageLayout layout;
    // Whole pixels, while the layout is given in points or inches.
    int width;
    int height;
};

class PrintableArea : public ::testing::TestWithParam<PrintableAreaCase> {
  protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    QTemporaryDir dir_;
};

// The sheet in its orientation less the printer's margins, in pixels at 300 per inch.
TEST_P(PrintableArea, IsThePageLayoutsPaintRectangle) {
    const PrintableAreaCase& c = GetParam();
    PdfFileTarget target(dir_.filePath(QStringLiteral("area.pdf")), kResolution);
    target.layout = c.layout;
    PainterPageDevice device(target);
    device.begin();
    EXPECT_EQ(device.printableWidth(), c.width);
    EXPECT_EQ(device.printableHeight(), c.height);
    device.abort();
    // Without an open job there is no page to measure, and the width is 0.
    EXPECT_EQ(device.printableWidth(), 0);
}

// Letter is 8.5 by 11 inches, so 2550 by 3300 pixels; a quarter inch off each side leaves 8 by
// 10.5 inches, 2400 by 3150. Qt holds A4 as 595 by 842 whole points: 842 / 72 * 300 rounds to 3508
// and 595 / 72 * 300 to 2479, where 210 mm taken exactly would give 2480.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PrintableArea,
    ::testing::Values(
        PrintableAreaCase{"LetterFullPage",
                          QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}),
                          2550, 3300},
        PrintableAreaCase{"LetterQuarterInchMargins",
                          QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                      QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch),
                          2400, 3150},
        PrintableAreaCase{"A4Landscape",
                          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, {}), 3508,
                          2479}),
    CaseName{});

}  // namespace
}  // namespace ostrivel::testing
