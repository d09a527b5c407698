#include "engine/short_name.h"

#include <gtest/gtest.h>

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
    ::testing::Values(GeneratedCase{"blank_dropped", "Annual Report.doc", 1, "ANNUAL~1.DOC"},
                      GeneratedCase{"leading_dot_dropped", ".profile", 1, "PROFIL~1"},
                      GeneratedCase{"last_extension", "archive.tar.gz", 1, "ARCHIV~1.GZ"},
                      GeneratedCase{"extension_cut", "index.html", 2, "INDEX~2.HTM"},
                      GeneratedCase{"invalid_characters", "a+b[c].txt", 1, "A_B_C_~1.TXT"},
                      GeneratedCase{"short_name_part", "x.verylong", 1, "X~1.VER"},
                      GeneratedCase{"non_ascii", "\xc3\xa9t\xc3\xa9 ok.txt", 1, "_T_OK~1.TXT"},
                      GeneratedCase{"two_digits", "Annual Report.doc", 10, "ANNUA~10.DOC"},
                      GeneratedCase{"three_digits", "Annual Report.doc", 123, "ANNU~123.DOC"}),
    testing::CaseName());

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

}  // namespace
}  // namespace ostrivel
