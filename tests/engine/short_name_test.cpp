// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/short_name.h"

#include <gtest/gtest.h>

#include <QSet>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

struct ValidCase {
    const char* name;
    const char* file;
    bool valid;
};

class IsShortNameTest : public ::testing::TestWithParam<ValidCase> {};

TEST_P(IsShortNameTest, Decides) {
    EXPECT_EQ(isShortName(QString::fromUtf8(GetParam().file)), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, IsShortNameTest,
                         ::testing::Values(ValidCase{"upper_no_extension", "README", true},
                                           ValidCase{"lower_case_ignored", "readme.txt", true},
                                           ValidCase{"eight_and_three", "ABCDEFGH.ABC", true},
                                           ValidCase{"punctuation_allowed", "A~1$(X).@_", true},
                                           ValidCase{"nine_characters", "ABCDEFGHI", false},
                                           ValidCase{"long_extension", "index.html", false},
                                           ValidCase{"blank", "Annual Report.doc", false},
                                           ValidCase{"two_dots", "a.b.c", false},
                                           ValidCase{"leading_dot", ".profile", false},
                                           ValidCase{"trailing_dot", "name.", false},
                                           ValidCase{"plus", "x+y", false},
                                           ValidCase{"non_ascii", "\xc3\xa9t\xc3\xa9.txt", false}),
                         testing::CaseName());

struct GeneratedCase {
    const char* name;
    const char* longName;
    quint32 number;
    const char* shortName;
};

class GeneratedShortNameTest : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(GeneratedShortNameTest, Forms) {
    const auto& c = GetParam();
    EXPECT_EQ(generatedShortName(QString::fromUtf8(c.longName), c.number),
              QString::fromUtf8(c.shortName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratedShortNameTest,
    ::testing::Values(
        GeneratedCase{"blank_dropped", "Annual Report.doc", 1, "ANNUAL~1.DOC"},
        GeneratedCase{"leading_dot_dropped", ".profile", 1, "PROFIL~1"},
        GeneratedCase{"last_extension", "archive.tar.gz", 1, "ARCHIV~1.GZ"},
        GeneratedCase{"extension_cut", "index.html", 2, "INDEX~2.HTM"},
        GeneratedCase{"invalid_characters", "a+b[c].txt", 1, "A_B_C_~1.TXT"},
        GeneratedCase{"short_name_part", "x.verylong", 1, "X~1.VER"},
        GeneratedCase{"non_ascii", "\xc3\xa9t\xc3\xa9 ok.txt", 1, "_T_OK~1.TXT"},
        GeneratedCase{"two_digits", "Annual Report.doc", 10, "ANNUA~10.DOC"},
        GeneratedCase{"three_digits", "Annual Report.doc", 123, "ANNU~123.DOC"},
        GeneratedCase{"last_numbered", "Annual Report.doc", 9999999, "~9999999.DOC"},
        GeneratedCase{"first_hashed", "Annual Report.doc", 10000000, "AN94AC~1.DOC"},
        GeneratedCase{"hashed_digit", "Annual Report.doc", 10000008, "AN94AC~9.DOC"},
        GeneratedCase{"next_hash_value", "Annual Report.doc", 10000009, "AN94AD~1.DOC"},
        GeneratedCase{"hash_of_whole_name", "Annual Review.doc", 10000000, "AN5BBF~1.DOC"},
        GeneratedCase{"hashed_short_name_part", "x.verylong", 10000000, "X3623~1.VER"},
        GeneratedCase{"other_leading_characters", "Annual Report.doc", 10000000 + 9 * 65536,
                      "0094AC~1.DOC"},
        GeneratedCase{"largest_number", "Annual Report.doc", 4294967295U, "LR6781~3.DOC"}),
    testing::CaseName());

// Whatever the number and the name, the result is an 8.3 name: even the numbers no directory
// reaches through a scan.
TEST(GeneratedShortName, AlwaysAnEightThreeName) {
    const quint32 numbers[] = {0,         1,           9,           10,
                               9999999,   10000000,    10589823,    10589824,
                               779354113, 2147483648U, 4294967294U, 4294967295U};
    const char* names[] = {
        "Annual Report.doc",         "...",     " .txt", "x", "\xc3\xa9\xf0\x9f\x98\x80",
        "a.b.c.d.verylongextension", ".profile"};
    for (const char* name : names) {
        for (const quint32 number : numbers) {
            const QString generated = generatedShortName(QString::fromUtf8(name), number);
            EXPECT_TRUE(isShortName(generated))
                << name << " " << number << " gave " << generated.toStdString();
        }
    }
}

TEST(ShortNameNumbers, CountPerNameAndExtension) {
    ShortNameNumbers numbers;
    EXPECT_EQ(numbers.next("Annual Report.doc").number, 1U);
    EXPECT_EQ(numbers.next("Annual Review.doc").number, 2U);
    EXPECT_EQ(numbers.next("Annual Report.txt").number, 1U);
    EXPECT_EQ(numbers.next("Budget plan.doc").number, 1U);
}

TEST(ShortNameNumbers, SkipNamesThatExist) {
    ShortNameNumbers numbers;
    numbers.noteExisting("annual~1.doc");
    numbers.noteExisting("ANNUAL~3.DOC");
    numbers.noteExisting("ANNUAL~2.TXT");
    EXPECT_EQ(numbers.next("Annual Report.doc").number, 2U);
    EXPECT_EQ(numbers.next("Annual Review.doc").number, 4U);
}

// Past nine the name part loses a character, so names that differ only there share numbers.
TEST(ShortNameNumbers, WiderNumbersStayUnique) {
    ShortNameNumbers numbers;
    QSet<QString> seen;
    auto take = [&](const QString& longName) {
        const auto generated = numbers.next(longName);
        QString name = generated.name;
        EXPECT_EQ(name, generatedShortName(longName, generated.number));
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
        return name;
    };
    for (int i = 0; i < 9; ++i) {
        take(QStringLiteral("Annual Report %1.doc").arg(i));
    }
    EXPECT_EQ(take("Annual Report 9.doc"), "ANNUA~10.DOC");
    for (int i = 0; i < 9; ++i) {
        take(QStringLiteral("Annuax %1.doc").arg(i));
    }
    EXPECT_EQ(take("Annuax 9.doc"), "ANNUA~11.DOC");
    for (int i = 0; i < 200; ++i) {
        take(QStringLiteral("Annual Report %1.doc").arg(i));
    }
    EXPECT_TRUE(seen.contains("ANNU~100.DOC"));
}

// Past the last numbered form, names take the hashed form, unique with every other name of the
// directory: real names, numbered names given before and hashed names of other long names.
TEST(ShortNameNumbers, HashedFormWhenNumbersRunOut) {
    ShortNameNumbers numbers(2);
    EXPECT_EQ(numbers.next("Annual Review.doc").name, "ANNUAL~1.DOC");
    // A numbered name that is the first hashed form of the name that comes later.
    const QString firstHashed = generatedShortName("Annual Report.doc", kLastNumberedForm + 1);
    const QString lookalike = firstHashed.left(6) + " zzz.doc";
    EXPECT_EQ(numbers.next(lookalike).name, firstHashed);
    EXPECT_EQ(numbers.next("Annual Rerun.doc").name, "ANNUAL~2.DOC");
    numbers.noteExisting(generatedShortName("Annual Report.doc", kLastNumberedForm + 2));
    const auto hashed = numbers.next("Annual Report.doc");
    EXPECT_EQ(hashed.number, kLastNumberedForm + 3);
    EXPECT_EQ(hashed.name, generatedShortName("Annual Report.doc", hashed.number));
    EXPECT_EQ(hashed.name.left(2), "AN");
    EXPECT_TRUE(hashed.name.endsWith("~3.DOC"));
}

// The leading characters a long name gives may hold a "~": the number of a numbered name is the
// one after its last "~", so a hashed form still avoids the numbered name it would repeat.
TEST(ShortNameNumbers, HashedFormAvoidsANumberedNameWhosePartHoldsATilde) {
    ShortNameNumbers numbers(1);
    const QString longName = "~1 long name.txt";
    EXPECT_EQ(numbers.next(longName).name, "~1LONG~1.TXT");
    const QString firstHashed = generatedShortName(longName, kLastNumberedForm + 1);
    ASSERT_TRUE(firstHashed.startsWith("~1"));
    EXPECT_EQ(numbers.next(firstHashed.left(6) + " zzz.txt").name, firstHashed);
    const auto hashed = numbers.next(longName);
    EXPECT_EQ(hashed.name, firstHashed.left(7) + "2.TXT");
    EXPECT_EQ(hashed.name, generatedShortName(longName, hashed.number));
}

// A crowd of names with the same leading characters and extension: every one gets its own
// valid name, also where their hashes are the same, past the nine digits of one hash value.
TEST(ShortNameNumbers, CrowdedDirectoryStaysUnique) {
    ShortNameNumbers numbers(4);
    QSet<QString> seen;
    for (int i = 0; i < 3000; ++i) {
        const QString longName = QStringLiteral("Annual Report %1.doc").arg(i);
        const auto generated = numbers.next(longName);
        ASSERT_TRUE(isShortName(generated.name)) << generated.name.toStdString();
        ASSERT_EQ(generated.name, generatedShortName(longName, generated.number));
        ASSERT_FALSE(seen.contains(generated.name)) << generated.name.toStdString();
        seen.insert(generated.name);
    }
    // The same long name over and over: one hash value, so the forms go on past its nine digits.
    for (int i = 0; i < 20; ++i) {
        const auto generated = numbers.next("Same name.doc");
        ASSERT_FALSE(seen.contains(generated.name)) << generated.name.toStdString();
        seen.insert(generated.name);
    }
}

}  // namespace
}  // namespace ostrivel
