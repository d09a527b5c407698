// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/fs/file_system.h"
#include "engine/fs/search_path.h"
#include "engine/listing/scan.h"
#include "tests/support/case_name.h"
#include "tests/support/fake_settings.h"
#include "tests/support/temp_tree.h"

namespace ostrivel {
namespace {

// Checks the three ways a file name's bytes become text. pathFromBytes must keep enough to give
// the same bytes back through bytesFromPath, whereas displayPath and utf8Text may put U+FFFD for
// what is not UTF-8. Tables of byte strings drive the first three tests, and the last one takes
// such a path through makeTopSearchPath and scanDirectory to a real directory.
struct BytesCase {
    const char* name;
    QByteArray bytes;
    const char* shown;  // UTF-8 of what the user sees
};

class PathTextTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PathTextTest, BytesSurviveTheRoundTripAndShowReplacementCharacters) {
    const BytesCase& c = GetParam();
    const QString path = pathFromBytes(c.bytes);
    // Compared as bytes, since this is what has to name the same file again; the shown text below
    // cannot, as different invalid bytes look alike in it.
    EXPECT_EQ(bytesFromPath(path), c.bytes);
    EXPECT_EQ(displayPath(path), QString::fromUtf8(c.shown));
}

// Each rejected byte shows as one U+FFFD: the two bytes of the cut sequence give two, the four
// beyond Unicode four. In the Shift JIS name the second bytes 0x65, 0x58 and 0x67 are ASCII and
// show as e, X and g. Literals are split where a letter such as b follows an escape, because a hex
// escape takes in every hex digit after it.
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
    // Guards the index below: a dropped mark would leave the text too short for it.
    ASSERT_LT(c.markAt, path.size());
    EXPECT_EQ(path[c.markAt], QChar(0xFEFF));
}

// The position counts UTF-16 units of the path text. After "out.pdf" it is 7; after an invalid
// byte it is 1, as that byte takes one unit. In "twice" it points at the second mark, so that
// losing either one shows.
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

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    // UTF-16 as in a QString, so the folder emoji takes two units, a surrogate pair.
    std::u16string text;
};

class Utf8TextTest : public ::testing::TestWithParam<DecodeCase> {};

// A name's text: every byte that is not UTF-8 a U+FFFD, even in a sequence the name ends before
// it is complete, and every byte order mark kept, the first one too.
TEST_P(Utf8TextTest, DecodesEveryByteOfTheName) {
    const DecodeCase& c = GetParam();
    // Not fromStdU16String, which takes a leading U+FEFF for a byte order mark.
    const QString text(reinterpret_cast<const QChar*>(c.text.data()), std::ssize(c.text));
    EXPECT_EQ(utf8Text(c.bytes.constData(), c.bytes.size()), text);
}

// A sequence cut short gives one U+FFFD for each byte it has: "\xe2\x82" gives two, the lone lead
// byte "\xc3" one. The first two bytes of a byte order mark are such a cut sequence too, not a
// mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8TextTest,
    ::testing::Values(DecodeCase{"ascii", "notes.txt", u"notes.txt"},
                      DecodeCase{"accented", "caf\xc3\xa9", u"caf\u00e9"},
                      DecodeCase{"emoji", "\xf0\x9f\x93\x81", u"\U0001F4C1"},
                      DecodeCase{"latin1_byte", "caf\xe9.txt", u"caf\ufffd.txt"},
                      DecodeCase{"cut_sequence_at_end", "a\xe2\x82", u"a\ufffd\ufffd"},
                      DecodeCase{"lead_byte_at_end", "x\xc3", u"x\ufffd"},
                      DecodeCase{"mark_first",
                                 "\xef\xbb\xbf"
                                 "ab",
                                 u"\ufeffab"},
                      DecodeCase{"mark_twice", "\xef\xbb\xbf\xef\xbb\xbf", u"\ufeff\ufeff"},
                      DecodeCase{"mark_then_cut_sequence", "\xef\xbb\xbf\xe2\x82",
                                 u"\ufeff\ufffd\ufffd"},
                      DecodeCase{"mark_inside",
                                 "a\xef\xbb\xbf"
                                 "b",
                                 u"a\ufeffb"},
                      DecodeCase{"part_of_a_mark", "\xef\xbb", u"\ufffd\ufffd"}),
    testing::CaseName());

TEST(PathText, ADirectoryWhoseNameIsNotUtf8IsListedThroughItsPath) {
    testing::TempTree tree;
    tree.file("caf\xe9/menu.txt", 1234);
    // The byte 0xE9 has to survive in this QString, because the scan below can find the directory
    // only by its true name.
    const QString directory = pathFromBytes(QByteArray::fromStdString(tree.path("caf\xe9")));
    const SearchPath path = makeTopSearchPath(directory, QStringLiteral("*.*"));
    // The text for the user shows U+FFFD in place of that byte, and no directory of that name
    // exists in the tree.
    EXPECT_EQ(path.text, tree.rootText() + QString::fromUtf8("/caf\xef\xbf\xbd/*.*"));

    testing::FakeSettings settings;
    RowStore store;
    const auto fs = makePosixFileSystem();
    const ScanResult result =
        scanDirectory(*fs, path, settings, {}, Collator::forLocale(""), store);
    ASSERT_EQ(result.status, OpenStatus::Opened);
    // Only the file becomes a row; "." and ".." do not with these settings.
    ASSERT_EQ(store.rows.size(), 1U);
    // The size proves that the file itself was reached through the directory's original bytes.
    EXPECT_EQ(store.rows[0].sizeBytes(), 1234);
}

}  // namespace
}  // namespace ostrivel
