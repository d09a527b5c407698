// SPDX-License-Identifier: GPL-3.0-or-later
// Names in scripts and symbols the listing's face lacks print with real glyphs from fallback
// faces wherever the machine has a face for them, and read back as the names they are.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "pdf/font_choice.h"
#include "pdf/pdf_page_device.h"
#include "pdf/text_layout.h"
#include "tests/pdf/pdf_tools.h"
#include "tests/pdf/pdf_writer_target.h"

namespace ostrivel::testing {
namespace {

struct HardName {
    const char* kind;
    const char* utf8;
};

const HardName kNames[] = {
    {"Chinese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe6\x96\x87\xe4\xbb\xb6.txt"},
    {"Japanese", "\xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab \xe5\x86\x99\xe7\x9c\x9f.jpg"},
    {"Korean", "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xeb\xac\xb8\xec\x84\x9c.hwp"},
    {"Arabic",
     "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
     "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85.txt"},
    {"Hebrew", "\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa (2).txt"},
    {"Emoji", "\xf0\x9f\x98\x80 smile \xf0\x9f\x8e\x89.png"},
    {"CombiningMarks", "cafe\xcc\x81 n\xcc\x83o Vie\xcc\xa3\xcc\x82t.txt"},
    {"Greek", "\xce\xa9mega \xce\xb1\xce\xb2\xce\xb3.dat"},
    {"Cyrillic", "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82 \xd0\xbc\xd0\xb8\xd1\x80.doc"},
    {"Symbols", "\xe2\x82\xac 100 \xe2\x84\xa2 \xe2\x88\x91 \xe2\x86\x92 \xe2\x98\x83.txt"},
    {"Thai",
     "\xe0\xb8\xa0\xe0\xb8\xb2\xe0\xb8\xa9\xe0\xb8\xb2\xe0\xb9\x84\xe0\xb8\x97\xe0\xb8\xa2.txt"},
};

class HardNames : public ::testing::TestWithParam<HardName> {};

// Whether any outline face installed has the character, as fontconfig lists them.
bool machineHasFaceFor(char32_t c) {
    const ToolResult list =
        runTool(QStringLiteral("fc-list"),
                {QStringLiteral(":outline=true:charset=%1").arg(static_cast<uint>(c), 0, 16),
                 QStringLiteral("file")});
    return !list.out.trimmed().isEmpty();
}

TEST_P(HardNames, EveryCharacterWithAFaceOnTheMachineGetsARealGlyph) {
    const QString name = QString::fromUtf8(GetParam().utf8);
    for (const bool bold : {false, true}) {
        pdf::FontLibrary library;
        pdf::FontChoice fonts(library, QStringLiteral("Liberation Sans"), bold);
        ASSERT_NE(fonts.primary(), nullptr);
        pdf::TextLayout layout;
        pdf::TextLine line;
        layout.layout(name, fonts, 83, line);
        ASSERT_GT(line.advance, 0);
        for (std::size_t r = 0; r < line.count; ++r) {
            for (const pdf::PlacedGlyph& g : line.runs[r].glyphs) {
                if (g.glyph != 0) {
                    continue;
                }
                const char32_t c = name.mid(g.textStart, g.textLength).toUcs4().value(0);
                EXPECT_FALSE(machineHasFaceFor(c))
                    << "U+" << std::hex << static_cast<uint>(c) << " drew a missing-glyph box"
                    << (bold ? " in bold" : "");
            }
        }
    }
}

// The name as it reads back: its characters, whatever order the reader puts a right-to-left
// run in.
QString sortedCharacters(const QString& text) {
    QList<uint> characters = text.normalized(QString::NormalizationForm_C).toUcs4();
    characters.removeAll(uint{0x20});
    std::sort(characters.begin(), characters.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}

TEST_P(HardNames, ReadsBackAsTheName) {
    const QString name = QString::fromUtf8(GetParam().utf8);
    for (const uint c : name.toUcs4()) {
        if (!machineHasFaceFor(c)) {
            // A missing-glyph box stands for no text.
            GTEST_SKIP() << "no face on this machine has U+" << std::hex << c;
        }
    }
    const QTemporaryDir dir;
    PdfWriterTarget target(dir.filePath(QStringLiteral("names.pdf")));
    PdfPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    device.begin();
    device.drawText(300, 300, name);
    device.finish();
    const QString text = QString::fromUtf8(
        runTool(QStringLiteral("pdftotext"), {target.path(), QStringLiteral("-")}).out);
    // The reader adds embedding marks around a right-to-left word; they are no part of it.
    QString read = text.trimmed();
    read.remove(QChar(0x202B)).remove(QChar(0x202C)).remove(QChar(0x202A));
    EXPECT_EQ(sortedCharacters(read), sortedCharacters(name)) << read.toStdString();
}

// Every name in both styles on one page, for looking at (kept where HARD_NAMES_PDF says).
TEST(HardNamesPage, PrintsAsOnePage) {
    const QTemporaryDir dir;
    const QString kept = qEnvironmentVariable("HARD_NAMES_PDF");
    PdfWriterTarget target(kept.isEmpty() ? dir.filePath(QStringLiteral("page.pdf")) : kept);
    PdfPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    device.begin();
    int y = 300;
    for (const HardName& name : kNames) {
        device.setBold(false);
        device.drawText(300, y, QString::fromUtf8(name.utf8));
        device.setBold(true);
        device.drawText(2600, y, QString::fromUtf8(name.utf8));
        y += device.textHeight(QStringLiteral("X")) * 3 / 2;
    }
    device.finish();
    EXPECT_EQ(runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), target.path()}).exitCode,
              0);
}

INSTANTIATE_TEST_SUITE_P(Scripts, HardNames, ::testing::ValuesIn(kNames),
                         [](const auto& row) { return std::string(row.param.kind); });

}  // namespace
}  // namespace ostrivel::testing
