// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/path_text.h"

#include <gtest/gtest.h>

#include "engine/file_system.h"
#include "engine/scan.h"
#include "engine/search_path.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

struct BytesCase {
    const char* name;
    QByteArray bytes;
    const char* shown;  // UTF-8 of what the user sees
};

class PathTextTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PathTextTest, BytesSurviveTheRoundTripAndShowReplacementCharacters) {
    const BytesCase& c = GetParam();
    const QString path = pathFromBytes(c.bytes);
    EXPECT_EQ(bytesFromPath(path), c.bytes);
    EXPECT_EQ(displayPath(path), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathTextTest,
    ::testing::Values(BytesCase{"ascii", "/home/a/notes.txt", "/home/a/notes.txt"},
                      // Shown composed; the bytes stay decomposed.
                      BytesCase{"utf8", "/tmp/Tie\xcc\x82\xcc\x81ng \xf0\x9f\x93\x81",
                                "/tmp/Ti\xe1\xba\xbfng \xf0\x9f\x93\x81"},
                      BytesCase{"byte_order_marks",
                                "/tmp/\xef\xbb\xbf"
                                "bom\xef\xbb\xbf",
                                "/tmp/\xef\xbf\xbd"
                                "bom\xef\xbf\xbd"},
                      BytesCase{"latin1_byte", "/tmp/caf\xe9", "/tmp/caf\xef\xbf\xbd"},
                      BytesCase{"truncated_sequence", "a\xe2\x82", "a\xef\xbf\xbd\xef\xbf\xbd"},
                      BytesCase{"overlong_slash", "x\xc0\xafy", "x\xef\xbf\xbd\xef\xbf\xbdy"},
                      BytesCase{"encoded_surrogate", "\xed\xa0\x80",
                                "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                      BytesCase{"beyond_unicode", "\xf4\x90\x80\x80",
                                "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
                      BytesCase{"shift_jis", "\x83\x65\x83\x58\x83\x67.txt",
                                "\xef\xbf\xbd"
                                "e\xef\xbf\xbdX\xef\xbf\xbdg.txt"}),
    testing::CaseName());

struct MarkCase {
    const char* name;
    QByteArray bytes;
    qsizetype markAt;  // where U+FEFF stands in the path text
};

class ByteOrderMarkTest : public ::testing::TestWithParam<MarkCase> {};

// A byte-order mark is a character of the name wherever it stands: dropping it would name
// another file.
TEST_P(ByteOrderMarkTest, StaysInThePathText) {
    const MarkCase& c = GetParam();
    const QString path = pathFromBytes(c.bytes);
    EXPECT_EQ(bytesFromPath(path), c.bytes);
    ASSERT_LT(c.markAt, path.size());
    EXPECT_EQ(path[c.markAt], QChar(0xFEFF));
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteOrderMarkTest,
                         ::testing::Values(MarkCase{"at_start",
                                                    "\xef\xbb\xbf"
                                                    "ab",
                                                    0},
                                           MarkCase{"in_middle",
                                                    "a\xef\xbb\xbf"
                                                    "b",
                                                    1},
                                           MarkCase{"at_end", "out.pdf\xef\xbb\xbf", 7},
                                           MarkCase{"alone", "\xef\xbb\xbf", 0},
                                           MarkCase{"twice", "\xef\xbb\xbf\xef\xbb\xbf", 1},
                                           MarkCase{"after_invalid_byte", "\xff\xef\xbb\xbf", 1},
                                           MarkCase{"before_emoji", "\xef\xbb\xbf\xf0\x9f\x93\x81",
                                                    0}),
                         testing::CaseName());

TEST(PathText, ADirectoryWhoseNameIsNotUtf8IsListedThroughItsPath) {
    testing::TempTree tree;
    tree.file("caf\xe9/menu.txt", 1234);
    const QString directory = pathFromBytes(QByteArray::fromStdString(tree.path("caf\xe9")));
    const SearchPath path = makeTopSearchPath(directory, QStringLiteral("*.*"));
    EXPECT_EQ(path.text, tree.rootText() + QString::fromUtf8("/caf\xef\xbf\xbd/*.*"));

    testing::FakeSettings settings;
    RowStore store;
    const auto fs = makePosixFileSystem();
    const ScanResult result =
        scanDirectory(*fs, path, settings, {}, Collator::forLocale(""), store);
    ASSERT_EQ(result.status, OpenStatus::Opened);
    ASSERT_EQ(store.rows.size(), 1U);
    EXPECT_EQ(store.rows[0].sizeBytes(), 1234);
}

}  // namespace
}  // namespace ostrivel
