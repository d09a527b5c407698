// SPDX-License-Identifier: GPL-3.0-or-later
// The listing's PDF writer through its page device: what readers make of the file (qpdf's
// check, poppler's text and fonts, Ghostscript), the outline, the document's information, and
// a job that is cancelled or cannot be written.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cstdio>
#include <string>

#include "engine/common/errors.h"
#include "pdf/font_choice.h"
#include "pdf/font_embedding.h"
#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_tools.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/gui_application.h"
#include "tests/support/pages_run.h"
#include "tests/support/painter_page_device.h"
#include "tests/support/pdf_words.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

// Two pages of texts in both styles, as the engine draws them.
void drawTwoPages(PdfPageDevice& device) {
    // Font, size and title are set before begin(), and only the style changes between the draws.
    // The texts, the title and the page break are matched literally by the tests that call this.
    // finish() is called here, so once it returns the file can be read by outside tools.
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    device.setDocumentTitle(QStringLiteral("Directory of /home/ann/*.*"));
    device.begin();
    device.setBold(true);
    device.drawText(300, 300, QStringLiteral("Directory of /home/ann/*.*"));
    device.setBold(false);
    device.drawText(300, 420, QStringLiteral("Annual Report.doc"));
    device.drawText(2000, 420, QStringLiteral("1,234"));
    device.newPage();
    device.drawText(300, 300, QStringLiteral("second page"));
    device.finish();
}

// Options go before the path, and the "-" after it sends the text to standard output, where
// runTool collects it. Without options pdftotext arranges the text in its own reading order; a
// caller that needs the order of drawing passes -raw.
QString pdfText(const QString& path, const QStringList& options = {}) {
    return QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")}).out);
}

// Each outside reader judges the same file in its own way: qpdf its structure, Ghostscript its
// page contents, pdftotext its characters and pdfinfo its page size and information. The job must
// have finished exactly once before they run, or they would be reading an incomplete file.
TEST(PdfDocument, ReadersAcceptTheFileAndReadItsTextWithSpaces) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    PdfPageDevice device(target);
    drawTwoPages(device);
    ASSERT_EQ(target.finished, 1);

    const ToolResult check =
        runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), target.path()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors"));

    // The nullpage device interprets both pages in full but renders nothing, and -q silences the
    // banner. Whatever still reaches either output stream is therefore a complaint about the file,
    // which is why both must be empty even when the exit code is 0.
    const ToolResult gs =
        runTool(QStringLiteral("gs"),
                {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                 QStringLiteral("-sDEVICE=nullpage"), target.path()});
    EXPECT_EQ(gs.exitCode, 0);
    EXPECT_TRUE(gs.out.isEmpty() && gs.err.isEmpty())
        << gs.out.toStdString() << gs.err.toStdString();

    // Spaces are U+0020 in the ToUnicode map, so the raw text keeps them as they were drawn.
    const QStringList pages = pdfText(target.path(), {QStringLiteral("-raw")}).split(u'\f');
    // pdftotext ends each page with a form feed, so two pages split into three parts, the last of
    // them empty. The check is for at least two, which is all that the indexing below needs.
    ASSERT_GE(pages.size(), 2);
    // The name and the number are two separate drawText calls at x 300 and x 2000 on the same y.
    // They are expected on one line with a single space between them.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Annual Report.doc 1,234")))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains(QStringLiteral("second page"))) << pages[1].toStdString();

    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {target.path()}).out);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    // A Letter sheet of 8.5 by 11 inches is 612 by 792 points at 72 to the inch.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612 x 792 pts"))));
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Title:\\s+Directory of /home/ann/\\*\\.\\*"))));
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Ostrivel \\d+\\.\\d+"))));
}

// The map from glyphs back to text gives a space as U+0020 (Qt's writer gives U+0009, a tab),
// a glyph drawn for several characters as all of them, and the missing-glyph box as nothing.
TEST(PdfDocument, ToUnicodeMapsSpacesAsSpaces) {
    pdf::FontLibrary library;
    pdf::FontChoice fonts(library, QStringLiteral("Liberation Sans"), false);
    pdf::FontFace* face = fonts.primary();
    ASSERT_NE(face, nullptr);
    const uint32_t space = face->glyph(U' ');
    const uint32_t a = face->glyph(U'a');
    ASSERT_NE(space, 0U);
    // use() records a glyph as drawn together with the text it stands for, and the map is built
    // from these records. Four calls name three glyphs: the space, "a" twice, and glyph 0, which
    // gets a text here to show that the map ignores it.
    face->use(space, u" ");
    face->use(a, u"a");
    face->use(a, u"\u00e4");  // the first text stays
    face->use(0, u"\u0e20");
    std::string expected;
    // Builds the line expected for one glyph: four hexadecimal digits for the glyph, then its
    // UTF-16 text. With a four-digit text that is 13 characters and a terminator, well within the
    // 32 bytes.
    const auto entry = [&expected](uint32_t glyph, const char* text) {
        char line[32];
        std::snprintf(line, sizeof line, "<%04X><%s>\n", glyph, text);
        expected += line;
    };
    const std::string map = pdf::toUnicodeMap(*face);
    entry(space, "0020");
    EXPECT_NE(map.find(expected), std::string::npos) << map;
    // Each entry is searched for on its own, so the test doesn't depend on the order in which the
    // map lists the glyphs.
    expected.clear();
    entry(a, "0061");
    EXPECT_NE(map.find(expected), std::string::npos) << map;
    EXPECT_EQ(map.find("<0000>"), map.find("<0000><FFFF>")) << "the box maps to no text";
    // Two entries for three recorded glyphs: the second text for "a" adds none, and neither does
    // glyph 0.
    EXPECT_NE(map.find("2 beginbfchar"), std::string::npos) << map;
}

// The two pages use the regular and the bold style of one family, so the file must hold exactly
// two fonts, each embedded as a subset and each with a map back to text.
TEST(PdfDocument, FontsAreEmbeddedSubsetsWithTheirTexts) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    PdfPageDevice device(target);
    drawTwoPages(device);
    const QString fonts =
        QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {target.path()}).out);
    // pdffonts prints two heading lines, the column names and a row of dashes, before the fonts
    // themselves.
    const QStringList lines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_EQ(lines.size(), 2) << fonts.toStdString();
    for (const QString& line : lines) {
        // name (a subset's tag first), type, encoding, emb, sub, uni
        EXPECT_TRUE(line.contains(
            QRegularExpression(QStringLiteral("^[A-Z]{6}\\+LiberationSans(-Bold)?\\s+CID "
                                              "TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
            << line.toStdString();
    }
    // A subset holds only the glyphs drawn: far smaller than the face's file.
    const qint64 size = QFileInfo(target.path()).size();
    // The limit is for the whole PDF, with both fonts, the pages and the outline data together, so
    // it has to stay above what a few dozen glyphs take.
    EXPECT_LT(size, 40000) << "the fonts went in whole";
}

// A face with PostScript (CFF) outlines goes in as an OpenType font program.
TEST(PdfDocument, AFaceWithPostScriptOutlinesIsEmbeddedAsOpenType) {
    // fc-match answers with the nearest face it has even when the family asked for isn't
    // installed, so the format of the answer decides whether the test can run. The format string
    // adds no newline, and the result can be compared without trimming.
    const QString file = QString::fromUtf8(
        runTool(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{fontformat}"),
                                             QStringLiteral("Nimbus Sans")})
            .out);
    if (file != u"CFF") {
        GTEST_SKIP() << "no face with PostScript outlines named Nimbus Sans";
    }
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("cff.pdf")));
    PdfPageDevice device(target);
    device.setFontName(QStringLiteral("Nimbus Sans"));
    device.setFontSize(10);
    device.begin();
    device.drawText(300, 300, QStringLiteral("Annual Report.doc"));
    device.finish();
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), target.path()}).exitCode,
              0);
    const QString fonts =
        QString::fromUtf8(runTool(QStringLiteral("pdffonts"), {target.path()}).out);
    // "CID Type 0C (OT)" is the name pdffonts gives to CFF outlines wrapped in an OpenType font
    // program; bare CFF data would be listed without the "(OT)" and fail here.
    EXPECT_TRUE(fonts.contains(
        QRegularExpression(QStringLiteral("[A-Z]{6}\\+NimbusSans-Regular\\s+CID Type 0C "
                                          "\\(OT\\)\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
        << fonts.toStdString();
    // trimmed() takes off the line end and the form feed that pdftotext puts after the page.
    EXPECT_EQ(pdfText(target.path()).trimmed(), QStringLiteral("Annual Report.doc"));
    const ToolResult gs =
        runTool(QStringLiteral("gs"),
                {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                 QStringLiteral("-sDEVICE=nullpage"), target.path()});
    EXPECT_EQ(gs.exitCode, 0);
    EXPECT_TRUE(gs.out.isEmpty() && gs.err.isEmpty())
        << gs.out.toStdString() << gs.err.toStdString();
}

// Draws the same texts on the same sheet through both writers and compares the word boxes. The
// margins differ between the sides and the top (18 and 36 points), so a mix-up of the two would
// shift the words. The two targets take the sheet and the margins in opposite order.
TEST(PdfDocument, SheetAndMarginsPlaceTheTextAsQtDoes) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("a4.pdf")), 300, QPageSize::A4,
                           QMarginsF(18, 36, 18, 36));
    PdfPageDevice device(target);
    drawTwoPages(device);
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {target.path()}).out);
    // A4 is 210 by 297 mm, about 595.28 by 841.89 points. The pattern accepts whole points only,
    // so the page has to carry the rounded size.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595 x 842 pts"))));

    // Qt needs a QGuiApplication before it can draw text with a QPainter, so this must come before
    // the reference device does any work.
    ensureGuiApplication();
    PdfFileTarget reference(dir.filePath(QStringLiteral("qt.pdf")), 300, QMarginsF(18, 36, 18, 36),
                            QPageSize::A4);
    PainterPageDevice qt(reference);
    // These calls repeat drawTwoPages(), which takes only a PdfPageDevice. A change to the texts
    // or positions there has to be made here too, or the word lists no longer match. The title is
    // left out because it is not part of the page's words.
    qt.setFontName(QStringLiteral("Liberation Sans"));
    qt.setFontSize(10);
    qt.begin();
    qt.setBold(true);
    qt.drawText(300, 300, QStringLiteral("Directory of /home/ann/*.*"));
    qt.setBold(false);
    qt.drawText(300, 420, QStringLiteral("Annual Report.doc"));
    qt.drawText(2000, 420, QStringLiteral("1,234"));
    qt.newPage();
    qt.drawText(300, 300, QStringLiteral("second page"));
    qt.finish();

    const std::vector<PdfWord> expected = pdfWords(reference.path());
    const std::vector<PdfWord> actual = pdfWords(target.path());
    // The loop indexes both lists by the expected size, so a different count has to stop the test
    // here.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].page, expected[i].page);
        // At 300 dots per inch one device unit is 72 / 300 = 0.24 points, so a tolerance of 0.01
        // catches even a shift of a single unit.
        EXPECT_NEAR(actual[i].xMin, expected[i].xMin, 0.01) << expected[i].text.toStdString();
        EXPECT_NEAR(actual[i].xMax, expected[i].xMax, 0.01) << expected[i].text.toStdString();
        EXPECT_NEAR(actual[i].yMin, expected[i].yMin, 0.01) << expected[i].text.toStdString();
        EXPECT_NEAR(actual[i].yMax, expected[i].yMax, 0.01) << expected[i].text.toStdString();
    }
}

// The outline as qpdf reads it: each item's title, page (from 1) and children.
struct OutlineItem {
    QString title;
    int page = 0;
    std::vector<OutlineItem> kids;
};

// Calls itself for the children. A missing or empty "kids" becomes an empty array, which ends the
// recursion. A missing page number becomes 0, which can't pass for a real page since they count
// from 1.
std::vector<OutlineItem> outlineItems(const QJsonArray& array) {
    std::vector<OutlineItem> items;
    for (const auto& value : array) {
        const QJsonObject object = value.toObject();
        items.push_back({object.value(QStringLiteral("title")).toString(),
                         object.value(QStringLiteral("destpageposfrom1")).toInt(),
                         outlineItems(object.value(QStringLiteral("kids")).toArray())});
    }
    return items;
}

// Output that can't be parsed as JSON gives an empty list and no error, so callers should check
// the number of items before they index into it.
std::vector<OutlineItem> outlineOf(const QString& path) {
    const ToolResult json =
        runTool(QStringLiteral("qpdf"),
                {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), path});
    return outlineItems(
        QJsonDocument::fromJson(json.out).object().value(QStringLiteral("outlines")).toArray());
}

TEST(PdfDocument, OutlineNestsTheDirectoriesAsTheTreeDoes) {
    TempTree tree;
    tree.file("a.txt", 1);
    // The numbers start at 100 so that all the names have three digits and sort in counting order.
    // Seventy files overflow the first page, which puts docs/old on page 2, as checked below.
    for (int i = 0; i < 70; ++i) {
        tree.file("docs/page" + std::to_string(100 + i) + ".txt", 1);  // runs onto page 2
    }
    tree.file("docs/old/x.txt", 1);
    tree.file("docs/old/deep/y.txt", 1);
    tree.file("src/main.c", 1);
    // A directory with nothing put in it is still expected to get an outline item.
    tree.dir("src (copy)");
    const QTemporaryDir out;
    PdfWriterTarget target(out.filePath(QStringLiteral("listing.pdf")));
    PdfPageDevice device(target);
    FakeSettings settings;
    settings.dir = tree.rootText();
    FakeHost host;
    // The engine is handed a reference to the file system, so this owner has to stay alive until
    // print() is done.
    const auto fileSystem = makePosixFileSystem();
    PagesRun engine(settings, host, device, *fileSystem);
    engine.print();
    ASSERT_EQ(target.finished, 1);

    const QString root = tree.rootText();
    const std::vector<OutlineItem> top = outlineOf(target.path());
    ASSERT_EQ(top.size(), 1U);
    EXPECT_EQ(top[0].title, root);
    EXPECT_EQ(top[0].page, 1);
    // The three are docs, src and "src (copy)"; the file a.txt in the root gets no item.
    ASSERT_EQ(top[0].kids.size(), 3U);
    // Finds a child by its title, so the order of siblings doesn't matter. The pointer leads into
    // the parent's own vector and is good only while top is alive and unchanged.
    const auto kid = [](const OutlineItem& parent, const QString& title) -> const OutlineItem* {
        for (const OutlineItem& item : parent.kids) {
            if (item.title == title) {
                return &item;
            }
        }
        return nullptr;
    };
    const OutlineItem* docs = kid(top[0], root + "/docs");
    ASSERT_NE(docs, nullptr);
    ASSERT_EQ(docs->kids.size(), 1U);
    EXPECT_EQ(docs->kids[0].title, root + "/docs/old");
    EXPECT_EQ(docs->kids[0].page, 2);
    ASSERT_EQ(docs->kids[0].kids.size(), 1U);
    EXPECT_EQ(docs->kids[0].kids[0].title, root + "/docs/old/deep");
    // "src (copy)" begins with "src" but is no child of it.
    const OutlineItem* src = kid(top[0], root + "/src");
    ASSERT_NE(src, nullptr);
    EXPECT_TRUE(src->kids.empty());
    EXPECT_NE(kid(top[0], root + "/src (copy)"), nullptr);

    const ToolResult check =
        runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), target.path()});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

// After abort() the device must ignore further drawing without an error, since a caller may still
// be in the middle of its page. The target hears of the end once, as a discard and not as a
// finish, and no file stays behind.
TEST(PdfDocument, ACancelledJobLeavesNothingAndDrawsNothingMore) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    PdfPageDevice device(target);
    device.begin();
    device.drawText(300, 300, QStringLiteral("half a listing"));
    device.abort();
    EXPECT_FALSE(device.printing());
    device.drawText(300, 400, QStringLiteral("after the cancel"));
    device.newPage();
    EXPECT_EQ(target.discarded, 1);
    EXPECT_EQ(target.finished, 0);
    EXPECT_FALSE(QFileInfo::exists(target.path()));

    // The device is ready for the next job.
    drawTwoPages(device);
    EXPECT_EQ(target.finished, 1);
    EXPECT_FALSE(pdfText(target.path()).contains(QStringLiteral("half a listing")));
}

// The file's bytes, with its creation date left out.
QByteArray withoutDate(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Two files written in different seconds would differ in this entry alone, which would spoil a
    // comparison of bytes. The cut runs from the key through the closing parenthesis of its value.
    const qsizetype date = bytes.indexOf("/CreationDate (D:");
    EXPECT_GE(date, 0);
    return bytes.remove(date, bytes.indexOf(')', date) + 1 - date);
}

// The document's creation date is the time of the clock it is given, as the document is finished
// (in UTC, as PDF dates are written here): a front end's clock, and a test's fixed one, decide it.
TEST(PdfPageDeviceClock, TheCreationDateIsTheClocksTimeAtTheEnd) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    PdfPageDevice device(target);
    // The clock is one hour ahead of UTC, so 05:06:07 is 04:06:07 in UTC, and the 61 seconds added
    // later make it 04:07:08, the time expected in the file. A date written in local time, or
    // taken at begin(), would not match.
    QDateTime clock(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone(3600));
    // The lambda holds the variable by reference, so the device sees the later change to it.
    device.setClock([&clock] { return clock; });
    device.begin();
    device.drawText(300, 300, QStringLiteral("a listing"));
    clock = clock.addSecs(61);  // the run took a minute: the end's time is the one written
    device.finish();
    QFile file(target.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/CreationDate (D:20260304040708Z)"));
}

// One change to the device's state, applied between measuring and drawing. The name becomes part
// of the test's name, where GoogleTest allows only letters, digits and underscores.
struct StyleChange {
    const char* name;
    void (*change)(PdfPageDevice&);
};

class MeasuredThenDrawn : public ::testing::TestWithParam<StyleChange> {};

// A text measured in one style and drawn in another is drawn as in the other: what the device
// keeps of its measurements never outlives the style, the size or the job they were made in.
TEST_P(MeasuredThenDrawn, DrawsAsIfNeverMeasured) {
    const QTemporaryDir dir;
    const QStringList texts = {QStringLiteral("12/21/26  8:33am"), QStringLiteral("1,234"),
                               QStringLiteral("Ünïcödé façade.doc"), QStringLiteral("שלום.txt")};
    // Writes one document with or without the textWidth() calls; everything else is the same, so
    // any difference in the bytes comes from measuring.
    const auto draw = [&](const QString& name, bool measureFirst) {
        PdfWriterTarget target(dir.filePath(name));
        PdfPageDevice device(target);
        device.setFontName(QStringLiteral("Liberation Sans"));
        device.setFontSize(10);
        if (measureFirst) {
            for (const QString& text : texts) {  // outside a job, as the settings' preview does
                device.textWidth(text);
            }
        }
        device.begin();
        // In the first round the texts are measured in the starting style and drawn in the changed
        // one. In the second they are measured after the change, which is then applied again, so
        // measurements that may still hold are tried as well. The rounds start 600 units apart so
        // that their lines stay clear of each other: 420 to 780, then 1020 to 1380.
        for (int round = 0; round < 2; ++round) {
            if (measureFirst) {
                for (const QString& text : texts) {
                    device.textWidth(text);
                }
            }
            GetParam().change(device);
            int y = 300 + round * 600;
            for (const QString& text : texts) {
                device.drawText(300, y += 120, text);
            }
        }
        device.finish();
        return withoutDate(target.path());
    };
    const QByteArray measured = draw(QStringLiteral("measured.pdf"), true);
    // Two files that both failed to be read would compare equal, so an empty result is ruled out
    // first.
    EXPECT_FALSE(measured.isEmpty());
    // Comparing bytes is stricter than comparing words: a glyph that was only measured, say in the
    // regular style before a change to bold, must not find its way into the embedded fonts either.
    EXPECT_EQ(measured, draw(QStringLiteral("drawn.pdf"), false));
}

// "none" is the control, where the measurements stay valid throughout. The others change the size,
// the style, the family and the page in turn.
INSTANTIATE_TEST_SUITE_P(
    Changes, MeasuredThenDrawn,
    ::testing::Values(StyleChange{"none", [](PdfPageDevice&) {}},
                      StyleChange{"size", [](PdfPageDevice& d) { d.setFontSize(12); }},
                      StyleChange{"bold", [](PdfPageDevice& d) { d.setBold(true); }},
                      StyleChange{"family",
                                  [](PdfPageDevice& d) { d.setFontName(QStringLiteral("C059")); }},
                      StyleChange{"page", [](PdfPageDevice& d) { d.newPage(); }}),
    [](const auto& test) { return std::string(test.param.name); });

// A target whose file takes no bytes, as a full disk does.
class FullDiskTarget : public PdfWriterTarget {
  public:
    using PdfWriterTarget::PdfWriterTarget;
    // /dev/full opens like an ordinary file and then refuses every write with "No space left on
    // device", so the job starts normally and fails later. Unbuffered mode passes each write
    // straight on, so that the error isn't held back in QFile's buffer. The file belongs to the
    // target, which must outlive the job that writes to it.
    Opened open() override {
        ++opened;
        full_.setFileName(QStringLiteral("/dev/full"));
        if (!full_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            throw EngineError(QString::fromLatin1(kPrinterNotValid));
        }
        return {&full_, layout, resolution};
    }

  private:
    QFile full_;
};

TEST(PdfDocument, AFileThatCannotBeWrittenFailsTheJobAndDiscardsIt) {
    const QTemporaryDir dir;
    FullDiskTarget target(dir.filePath(QStringLiteral("never.pdf")));
    PdfPageDevice device(target);
    device.begin();
    // The failure shows at the next page once the pages written so far reach the file, or at
    // the end for a job too small for that.
    QString message;
    try {
        // With a new page after every 40 lines this makes 100 page breaks, enough for the failure
        // to show at one of them if the device writes pages out as it goes.
        for (int i = 0; i < 4000; ++i) {
            device.drawText(300, 300 + i, QStringLiteral("line %1 of a long listing").arg(i));
            if (i % 40 == 39) {
                device.newPage();
            }
        }
        device.finish();
        ADD_FAILURE() << "the job reported success";
    } catch (const EngineError& error) {
        message = error.message();
        // The device may or may not have closed the job itself by the time the error arrives.
        // Aborting only while it is still printing keeps the discard count at one in both cases.
        if (device.printing()) {
            device.abort();  // as the engine does with an error
        }
    }
    // Which message appears depends on whether newPage() or finish() met the error; both end with
    // the system's reason.
    EXPECT_TRUE(message == u"Cannot start a new page: No space left on device" ||
                message == u"The print job could not be written: No space left on device")
        << message.toStdString();
    EXPECT_FALSE(device.printing());
    EXPECT_EQ(target.discarded, 1);
    EXPECT_EQ(target.finished, 0);
}

// A target that refuses to open must make begin() throw and leave the device outside a job, so a
// caller has nothing to abort.
TEST(PdfDocument, AJobThatCannotOpenIsNoValidPrinter) {
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    target.failOpen = true;
    PdfPageDevice device(target);
    try {
        device.begin();
        ADD_FAILURE() << "begin() opened a job";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.message(), QString::fromLatin1(kPrinterNotValid));
    }
    EXPECT_FALSE(device.printing());
}

}  // namespace
}  // namespace ostrivel::testing
