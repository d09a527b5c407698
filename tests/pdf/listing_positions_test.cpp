// SPDX-License-Identifier: GPL-3.0-or-later
// The same tree printed through Qt's PDF writer (the QPainter device) and through the
// listing's own writer: every word pdftotext finds is the same, in the same box within 0.01 pt,
// on Letter and A4 sheets.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/gui_application.h"
#include "tests/support/pages_run.h"
#include "tests/support/painter_page_device.h"
#include "tests/support/pdf_words.h"

namespace ostrivel::testing {
namespace {

struct SheetCase {
    const char* name;
    QPageSize::PageSizeId sheet;
    int resolution;
    const char* font;
};

class ListingPositions : public ::testing::TestWithParam<SheetCase> {};

void printTree(PageDevice& device, const QString& root, const QString& font) {
    FakeSettings settings;
    settings.dir = root;
    settings.font = font;
    FakeHost host;
    const auto fileSystem = makePosixFileSystem();
    PagesRun engine(settings, host, device, *fileSystem);
    engine.print();
}

// Words that touch on a line, joined: poppler splits a line into words by the way it was drawn
// as much as by its gaps (per glyph or per string, fonts changing), so the two writers' words
// differ where their runs do, but the runs of touching words must be the same. Qt's writer maps
// no character outside the BMP to text (its emoji draw, but read as nothing), and maps a bracket
// mirrored in a right-to-left run to the bracket it stands for, where ours maps the glyph to the
// bracket it shows; a letter composed with its mark, or an Arabic letter in its joining form,
// reads back as the glyph's own character from Qt's and as the characters it was drawn for from
// ours: the texts are compared without those differences, in compatibility-composed form.
// Words in different faces touch at different heights, so a run's box spans its words'.
struct TextRun {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

QString comparable(const QString& text) {
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x10000) {
            kept += QChar(static_cast<char16_t>(c));
        }
    }
    return kept.replace(u'(', u'|').replace(u')', u'|').normalized(QString::NormalizationForm_KC);
}

std::vector<TextRun> touchingRuns(const std::vector<PdfWord>& words) {
    std::vector<TextRun> runs;
    for (const PdfWord& w : words) {
        const QString text = comparable(w.text);
        if (text.isEmpty()) {
            continue;
        }
        if (!runs.empty()) {
            TextRun& last = runs.back();
            if (last.page == w.page && w.yMin < last.yMax && last.yMin < w.yMax &&
                std::fabs(last.xMax - w.xMin) < 0.01) {
                last.xMax = w.xMax;
                last.yMin = std::min(last.yMin, w.yMin);
                last.yMax = std::max(last.yMax, w.yMax);
                last.text += text;
                continue;
            }
        }
        runs.push_back({w.page, w.xMin, w.yMin, w.xMax, w.yMax, text});
    }
    return runs;
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// Qt's own removal skips names that are not UTF-8, which the generated trees hold.
struct RemovedAtEnd {
    QString path;
    ~RemovedAtEnd() { run(QStringLiteral("rm"), {QStringLiteral("-rf"), path}); }
};

// A generated tree, every directory of it writable so that it can be removed.
bool makeTree(const QString& dir, int files, int seed) {
    if (!run(QStringLiteral("python3"),
             {QStringLiteral(OSTRIVEL_SOURCE_DIR "/tests/support/mktree.py"), dir,
              QStringLiteral("--files"), QString::number(files), QStringLiteral("--seed"),
              QString::number(seed)})) {
        return false;
    }
    return run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwX"), dir});
}

TEST_P(ListingPositions, EveryWordInTheSameBoxAsQtsWriter) {
    ensureGuiApplication();
    const SheetCase& c = GetParam();
    const QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    const RemovedAtEnd removeTree{tree};
    ASSERT_TRUE(makeTree(tree, 3000, 7));

    const QString qtPdf = work.filePath(QStringLiteral("qt.pdf"));
    {
        PdfFileTarget target(qtPdf, c.resolution, {}, c.sheet);
        PainterPageDevice device(target);
        printTree(device, tree, QString::fromLatin1(c.font));
    }
    const QString ownPdf = work.filePath(QStringLiteral("own.pdf"));
    {
        PdfWriterTarget target(ownPdf, c.resolution, c.sheet);
        PdfPageDevice device(target);
        printTree(device, tree, QString::fromLatin1(c.font));
        ASSERT_EQ(target.finished, 1);
    }

    const std::vector<TextRun> expected = touchingRuns(pdfWords(qtPdf));
    const std::vector<TextRun> actual = touchingRuns(pdfWords(ownPdf));
    ASSERT_GT(expected.size(), 1000U);
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0;
    double worst = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TextRun& e = expected[i];
        const TextRun& a = actual[i];
        const double off = std::max({std::fabs(e.xMin - a.xMin), std::fabs(e.xMax - a.xMax),
                                     std::fabs(e.yMin - a.yMin), std::fabs(e.yMax - a.yMax)});
        worst = std::max(worst, off);
        if (e.page != a.page || e.text != a.text || off > 0.01) {
            if (++differing <= 10) {
                ADD_FAILURE() << "run " << i << " page " << e.page << "/" << a.page << " \""
                              << e.text.toStdString() << "\" (" << e.xMin << "," << e.yMin << ")-("
                              << e.xMax << "," << e.yMax << ") but \"" << a.text.toStdString()
                              << "\" (" << a.xMin << "," << a.yMin << ")-(" << a.xMax << ","
                              << a.yMax << ")";
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << expected.size() << " runs; worst offset " << worst;
}

INSTANTIATE_TEST_SUITE_P(Sheets, ListingPositions,
                         ::testing::Values(SheetCase{"Letter", QPageSize::Letter, 600,
                                                     "Liberation Sans"},
                                           SheetCase{"A4", QPageSize::A4, 600, "Liberation Sans"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace ostrivel::testing
