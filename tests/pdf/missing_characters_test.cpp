// SPDX-License-Identifier: GPL-3.0-or-later
// Characters that no installed face has print as U+FFFD from a face that has it, read back as
// U+FFFD, and are counted once per name, with the font package that would show them.

#include "pdf/missing_characters.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_tools.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// The character goes into the fontconfig pattern in hexadecimal, so 0x1E900 asks for
// charset=1e900, and outline=true leaves bitmap fonts out. The tool prints one entry per matching
// face; empty output is taken to mean that there is none.
bool machineHasFaceFor(char32_t c) {
    const ToolResult list =
        runTool(QStringLiteral("fc-list"),
                {QStringLiteral(":outline=true:charset=%1").arg(static_cast<uint>(c), 0, 16),
                 QStringLiteral("file")});
    return !list.out.trimmed().isEmpty();
}

// Adlam, Zanabazar Square and a private-use character: faces for them are rare on a desktop.
constexpr char32_t kAdlam = 0x1E900;
constexpr char32_t kZanabazar = 0x11A00;
constexpr char32_t kPrivate = 0x10FFFD;

// Builds text from whole code points. Those used here lie above 0xFFFF, where a single QChar can't
// hold them: each becomes a surrogate pair, so two characters make a string of length four.
QString of(std::initializer_list<char32_t> points) {
    QString text;
    for (const char32_t c : points) {
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

TEST(MissingCharacters, PrintAsReplacementCharactersAndAreCountedByName) {
    // The counts below hold only where these characters really are missing. With a face for one of
    // them it would print as itself, so the test is skipped instead of failing.
    for (const char32_t c : {kAdlam, kZanabazar, kPrivate}) {
        if (machineHasFaceFor(c)) {
            GTEST_SKIP() << "a face on this machine has U+" << std::hex << static_cast<uint>(c);
        }
    }
    const QString adlam = of({kAdlam, kAdlam + 1}) + QStringLiteral(".txt");
    const QString folder = QStringLiteral("x") + of({kZanabazar});
    const QString privateName = of({kPrivate}) + QStringLiteral("p");
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("missing.pdf")));
    PdfPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    device.begin();
    // The folder's name in a heading, a directory line and a row: one name.
    device.drawText(300, 300,
                    QStringLiteral("Directory of /top/") + folder + QStringLiteral("/*.*"));
    device.drawText(300, 400, QStringLiteral("/top/") + folder);
    device.drawText(300, 500, adlam);
    // The last two strings are drawn in bold, so the count has to carry on across a change of
    // style within the job.
    device.setBold(true);
    device.drawText(300, 600, privateName);
    device.drawText(300, 700, QStringLiteral("plain.txt"));
    device.finish();

    // Four of the five strings hold missing characters, but two of those share the folder's name,
    // which leaves three names. The plain name adds nothing.
    EXPECT_EQ(device.missingCharacters().names(), 3);
    // Characters are gathered as a set over the whole job, so the folder's character appears once
    // although it was drawn twice.
    EXPECT_EQ(device.missingCharacters().characters(),
              (std::set<char32_t>{kZanabazar, kAdlam, kAdlam + 1, kPrivate}));
    // The file can be read only after finish; the dash sends the extracted text to standard
    // output.
    const QString text = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {target.path(), QStringLiteral("-")}).out);
    const QString replaced(QChar(0xFFFD));
    // Each missing character gives one U+FFFD, not one for each UTF-16 unit: the two at the start
    // of this name take four units but read back as two replacements.
    EXPECT_TRUE(text.contains(replaced + replaced + QStringLiteral(".txt"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("/top/x") + replaced)) << text.toStdString();
    EXPECT_TRUE(text.contains(replaced + QStringLiteral("p"))) << text.toStdString();
    // The replacement is a real glyph of some face, never the blank missing-glyph box.
    pdf::FontLibrary library;
    // Extracted text can't tell which glyph was drawn, so the same name is laid out directly to
    // look at its glyphs.
    pdf::FontChoice fonts(library, QStringLiteral("Liberation Sans"), false);
    pdf::TextLayout layout;
    pdf::TextLine line;
    layout.layout(adlam, fonts, 83, line);
    ASSERT_GE(line.count, 1U);
    const pdf::PlacedGlyph& first = line.runs[0].glyphs.at(0);
    EXPECT_TRUE(first.replacement);
    // Glyph 0 is a font's missing-glyph box. A real glyph can be demanded only if some face has
    // U+FFFD itself; the replacement flag is expected either way.
    if (machineHasFaceFor(0xFFFD)) {
        EXPECT_NE(first.glyph, 0U);
    }
    EXPECT_GT(line.advance, 0);
}

// One device runs two jobs. The count must stay readable after finish, as it is read there, yet
// the second job must not inherit it: one name, then none.
TEST(MissingCharacters, ANewJobCountsAfresh) {
    if (machineHasFaceFor(kPrivate)) {
        GTEST_SKIP();
    }
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("again.pdf")));
    PdfPageDevice device(target);
    device.begin();
    device.drawText(300, 300, of({kPrivate}));
    device.finish();
    ASSERT_EQ(device.missingCharacters().names(), 1);
    device.begin();
    device.drawText(300, 300, QStringLiteral("plain"));
    device.finish();
    EXPECT_EQ(device.missingCharacters().names(), 0);
    EXPECT_TRUE(pdf::missingCharactersNotice(device.missingCharacters()).isEmpty());
}

// The characters to report as missing and the exact notice expected for them; an empty notice
// means that there is nothing to tell.
struct PackageCase {
    std::string name;
    std::vector<char32_t> characters;
    QString notice;
};

class MissingNotice : public ::testing::TestWithParam<PackageCase> {};

TEST_P(MissingNotice, NamesTheNamesAndThePackages) {
    const PackageCase& c = GetParam();
    pdf::MissingCharacters missing;
    for (const char32_t ch : c.characters) {
        // Each character gets a name of its own, so a row with two different characters counts as
        // two names.
        missing.note(QStringLiteral("n") + QString::fromUcs4(&ch, 1), {ch});
    }
    EXPECT_EQ(pdf::missingCharactersNotice(missing), c.notice);
}

// The part of the notice shared by all rows that expect one. The count with its verb goes before
// it and the package list after it.
const QString kLead = QStringLiteral(
    " characters that no installed font has; they print as "
    "\uFFFD. To show them, install ");

// Hangul and kana need the same package, which is listed once for two names. In the last row the
// packages come out in alphabetical order, not in the order of the characters: the ideograph
// 0x20000 is noted last, but its package stands first.
INSTANTIATE_TEST_SUITE_P(
    Packages, MissingNotice,
    ::testing::Values(
        PackageCase{"Nothing", {}, QString()},
        PackageCase{"Chinese", {0x62A5}, QStringLiteral("1 name has") + kLead + "fonts-noto-cjk"},
        PackageCase{"HangulAndKana",
                    {0xD55C, 0x30D5},
                    QStringLiteral("2 names have") + kLead + "fonts-noto-cjk"},
        PackageCase{"Emoji", {0x1F4C4}, QStringLiteral("1 name has") + kLead + "fonts-symbola"},
        PackageCase{"EverySort",
                    {0x1E900, 0x1F600, 0x20000},
                    QStringLiteral("3 names have") + kLead +
                        "fonts-noto-cjk, fonts-noto-core, fonts-symbola"}),
    CaseName{});

}  // namespace
}  // namespace ostrivel::testing
