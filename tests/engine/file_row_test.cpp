// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/file_row.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// Sets names, sizes and alternates on rows and checks what is derived from them. The extension key
// puts the last extension first, padded with blanks to four characters, then the name up to its
// first dot. The short and long names depend on whether the row has an alternate.
struct ExtensionCase {
    const char* name;
    const char* file;
    const char* key;
};

class ExtensionKeyTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ExtensionKeyTest, ExtensionInFourThenNamePart) {
    FileRow row;
    row.setNames(QString::fromUtf8(GetParam().file));
    EXPECT_EQ(row.extensionKey(), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionKeyTest,
    ::testing::Values(ExtensionCase{"three_letters", "LETTER.TXT", ".TXTLETTER"},
                      ExtensionCase{"one_letter_padded", "notes.c", ".c  notes"},
                      ExtensionCase{"no_extension", "README", "    README"},
                      ExtensionCase{"last_extension_first_name_part", "archive.tar.gz",
                                    ".gz archive"},
                      ExtensionCase{"long_extension_not_cut", "index.html", ".htmlindex"},
                      ExtensionCase{"leading_dot", ".profile", ".profile"},
                      ExtensionCase{"same_key_for_two_names", "a.b.txt", ".txta"},
                      ExtensionCase{"blank_in_name", "Annual Report.doc", ".docAnnual Report"}),
    testing::CaseName());

TEST(FileRow, NamesWithAndWithoutAlternate) {
    FileRow plain;
    plain.setNames("README");
    EXPECT_EQ(plain.shortName(), "README");
    // Without an alternate the name serves as the short name, and the long name stays empty.
    EXPECT_EQ(plain.longName(), "");

    FileRow real;
    real.setNames("Annual Report.doc", "ANNUAL~1.DOC");
    EXPECT_EQ(real.shortName(), "ANNUAL~1.DOC");
    EXPECT_EQ(real.longName(), "Annual Report.doc");
    EXPECT_EQ(real.name(), "Annual Report.doc");
    // The key comes from the real name; the alternate would have given ".DOCANNUAL~1".
    EXPECT_EQ(real.extensionKey(), ".docAnnual Report");

    FileRow generated;
    generated.setNames("Annual Report.doc");
    // The number becomes the tail: six letters of the name without its blank, then "~3", make
    // eight characters before the extension.
    generated.setGeneratedAlternate(3);
    EXPECT_EQ(generated.shortName(), "ANNUAL~3.DOC");
    EXPECT_EQ(generated.longName(), "Annual Report.doc");
}

TEST(FileRow, SizeKeepsEverySixtyFourBitValue) {
    FileRow row;
    EXPECT_EQ(row.sizeBytes(), 0);
    // This is 2^31, one more than a signed 32-bit integer holds.
    row.setSize(2147483648);
    EXPECT_EQ(row.sizeBytes(), 2147483648);
    row.setSize(std::numeric_limits<qint64>::max());
    EXPECT_EQ(row.sizeBytes(), std::numeric_limits<qint64>::max());
}

TEST(FileRow, NoTimeGivesEmptyTexts) {
    FileRow row;
    EXPECT_FALSE(row.hasTime());
    EXPECT_EQ(row.dateText({}), "");
    EXPECT_EQ(row.attributes(), 0U);
}

}  // namespace
}  // namespace ostrivel
