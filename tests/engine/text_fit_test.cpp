// SPDX-License-Identifier: GPL-3.0-or-later
// Text fitted to a width: cut from its end, or broken into lines that keep all of it.

#include <gtest/gtest.h>

#include "engine/layout/text_fit.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_device.h"

namespace ostrivel::testing {
namespace {

// Characters 10 pixels wide.
struct BreakCase {
    std::string name;
    QString text;
    int width;
    QStringList lines;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, KeepEveryCharacterInLinesThatFit) {
    const BreakCase& c = GetParam();
    RecordingDevice device;
    const QStringList lines = breakIntoLines(c.text, c.width, device);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(lines.join(QString()), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreaks,
    ::testing::Values(BreakCase{"FitsOnOneLine", "/home/ann/letters", 170, {"/home/ann/letters"}},
                      BreakCase{"AfterTheLastSlashInReach",
                                "/home/ann/letters/2024/march",
                                120,
                                {"/home/ann/", "letters/", "2024/march"}},
                      // A slash early in the line still keeps the name after it whole where it
                      // can, and in as few pieces as it can where it cannot.
                      BreakCase{"AfterASlashEarlyInTheLine",
                                "/a/averyveryverylongname",
                                100,
                                {"/a/", "averyveryv", "erylongnam", "e"}},
                      BreakCase{"AfterASlashBeforeBlanksInANameThatFits",
                                "/ab/My very long folder name",
                                150,
                                {"/ab/", "My very long ", "folder name"}},
                      // A line of the "/" alone would break the name after it all the same.
                      BreakCase{"AnywhereWhenTheOnlySlashStartsTheLine",
                                "/averyveryverylongname",
                                100,
                                {"/averyvery", "verylongna", "me"}},
                      BreakCase{"AfterABlankWhenNoSlashIsInReach",
                                "Page 12      Sorted by Size",
                                150,
                                {"Page 12      ", "Sorted by Size"}},
                      BreakCase{"OneCharacterALineWhenNoneFits", "abc", 5, {"a", "b", "c"}},
                      BreakCase{"AnAccentStaysWithItsLetter",
                                QString::fromUtf8("abcde\u0301f"),
                                50,
                                {"abcd", QString::fromUtf8("e\u0301f")}},
                      BreakCase{"ASurrogatePairStaysWhole",
                                QString::fromUtf8("abc\U0001F600de"),
                                30,
                                {"abc", QString::fromUtf8("\U0001F600d"), "e"}}),
    CaseName{});

struct WordsCase {
    std::string name;
    QString text;
    int width;
    QStringList lines;
};

class WordBreaks : public ::testing::TestWithParam<WordsCase> {};

// A heading's line: whole where it fits (its blanks at the end kept), else broken between
// words, the blanks at each break left out, a word too long for a line broken inside.
TEST_P(WordBreaks, BreakOnlyBetweenWords) {
    const WordsCase& c = GetParam();
    RecordingDevice device;
    EXPECT_EQ(breakBetweenWords(wordsOf(c.text), c.width, device), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WordBreaks,
    ::testing::Values(
        WordsCase{"Empty", "", 100, {}},
        WordsCase{"FitsWhole", "Page 1   Sorted by ", 190, {"Page 1   Sorted by "}},
        WordsCase{
            "FitsWithoutItsLastBlanks", "Page 1   Sorted by   ", 180, {"Page 1   Sorted by   "}},
        WordsCase{"OneShort", "Page 1   Sorted by   ", 179, {"Page 1   Sorted", "by   "}},
        WordsCase{"BreaksBetweenWords",
                  "Page 12   12/21/26  8:33am   Sorted by Size",
                  120,
                  {"Page 12", "12/21/26", "8:33am", "Sorted by", "Size"}},
        // The blank after the broken word keeps the next one apart from it.
        WordsCase{"AWordLongerThanTheLine",
                  "Page abcdefghijklmn x",
                  60,
                  {"Page", "abcdef", "ghijkl", "mn x"}},
        WordsCase{
            "ABrokenWordLast", "Page abcdefghijklmn  ", 60, {"Page", "abcdef", "ghijkl", "mn  "}}),
    CaseName{});

TEST(CutToWidth, DropsCharactersFromTheEndUntilItFits) {
    RecordingDevice device;
    EXPECT_EQ(cutToWidth(QStringLiteral("Read me first.txt"), 170, device), "Read me first.txt");
    EXPECT_EQ(cutToWidth(QStringLiteral("Read me first.txt"), 169, device), "Read me first.tx");
    EXPECT_EQ(cutToWidth(QStringLiteral("Read"), 0, device), "");
    EXPECT_EQ(cutToWidth(QStringLiteral("Read"), -50, device), "");
    EXPECT_EQ(cutToWidth(QString::fromUtf8("ab\U0001F600"), 35, device), "ab");
}

}  // namespace
}  // namespace ostrivel::testing
