// SPDX-License-Identifier: GPL-3.0-or-later
// Names that would print as another name, or reorder what stands around them: the rule itself,
// and the same names in a real tree through a listing to what the page device is asked to draw.

#include "engine/text/display_name.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/text/path_text.h"
#include "tests/engine/engine_rig.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

struct SpoofCase {
    const char* name;
    const char* file;   // the name's bytes
    const char* shown;  // UTF-8 of what prints
};

// U+FFFD in UTF-8.
#define REPLACED "\xef\xbf\xbd"
// Emoji, and sequences of them joined by U+200D.
#define MAN "\xf0\x9f\x91\xa8"
#define WOMAN "\xf0\x9f\x91\xa9"
#define FAMILY MAN "\xe2\x80\x8d" WOMAN "\xe2\x80\x8d\xf0\x9f\x91\xa7\xe2\x80\x8d\xf0\x9f\x91\xa6"
#define RAINBOW_FLAG "\xf0\x9f\x8f\xb3\xef\xb8\x8f\xe2\x80\x8d\xf0\x9f\x8c\x88"
#define TONED_HANDSHAKE                                                                            \
    "\xf0\x9f\xa7\x91\xf0\x9f\x8f\xbd\xe2\x80\x8d\xf0\x9f\xa4\x9d\xe2\x80\x8d\xf0\x9f\xa7\x91\xf0" \
    "\x9f\x8f\xbf"
#define BLACK_FLAG "\xf0\x9f\x8f\xb4"
// U+1F3F4 and the tags "gbsct" with their cancel tag.
#define SCOTLAND                                                                               \
    BLACK_FLAG                                                                                 \
    "\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2\xf3\xa0\x81\xb3\xf3\xa0\x81\xa3\xf3\xa0\x81\xb4\xf3\xa0" \
    "\x81\xbf"

const SpoofCase kSpoofs[] = {
    {"right_to_left_override",
     "rtl\xe2\x80\xae"
     "fdp.exe",
     "rtl" REPLACED "fdp.exe"},
    {"left_to_right_embedding",
     "a\xe2\x80\xaa"
     "b\xe2\x80\xac.txt",
     "a" REPLACED "b" REPLACED ".txt"},
    {"isolate_and_its_end",
     "x\xe2\x81\xa6"
     "abc\xe2\x81\xa9.txt",
     "x" REPLACED "abc" REPLACED ".txt"},
    {"first_strong_isolate",
     "\xe2\x81\xa8"
     "a.txt",
     REPLACED "a.txt"},
    {"arabic_letter_mark",
     "\xd8\xb9\xd8\x9c"
     ".txt",
     "\xd8\xb9" REPLACED ".txt"},
    {"marks",
     "\xe2\x80\x8e"
     "a\xe2\x80\x8f.txt",
     REPLACED "a" REPLACED ".txt"},
    {"newline", "new\nline.txt", "new" REPLACED "line.txt"},
    {"escape", "\x1b[31mred.txt", REPLACED "[31mred.txt"},
    {"tab", "a\tb.txt", "a" REPLACED "b.txt"},
    {"delete", "del\x7f.txt", "del" REPLACED ".txt"},
    {"c1_next_line", "c1\xc2\x85.txt", "c1" REPLACED ".txt"},
    {"line_separator",
     "a\xe2\x80\xa8"
     "b.txt",
     "a" REPLACED "b.txt"},
    {"arabic_kept", "\xd9\x85\xd9\x84\xd9\x81.txt", "\xd9\x85\xd9\x84\xd9\x81.txt"},
    {"hebrew_and_emoji_kept", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x93\x81.txt",
     "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x93\x81.txt"},
    {"zero_width_joiner",
     "a\xe2\x80\x8d"
     "b.txt",
     "a" REPLACED "b.txt"},
    {"zero_width_space", "a\xe2\x80\x8b.txt", "a" REPLACED ".txt"},
    {"soft_hyphen", "soft\xc2\xad.txt", "soft" REPLACED ".txt"},
    {"byte_order_mark",
     "\xef\xbb\xbf"
     "bom.txt",
     REPLACED "bom.txt"},
    {"word_joiner_and_invisible_times", "a\xe2\x81\xa0\xe2\x81\xa2.txt",
     "a" REPLACED REPLACED ".txt"},
    {"variation_selector", "a\xef\xb8\x8f.txt", "a" REPLACED ".txt"},
    {"tag_outside_the_bmp", "a\xf3\xa0\x80\x81.txt", "a" REPLACED ".txt"},
    {"decomposed_composes", "Cafe\xcc\x81.txt", "Caf\xc3\xa9.txt"},
    {"composed_stays", "Caf\xc3\xa9.txt", "Caf\xc3\xa9.txt"},
    {"hangul_jamo_compose", "\xe1\x84\x92\xe1\x85\xa1\xe1\x86\xab.txt", "\xed\x95\x9c.txt"},
    {"not_utf8", "caf\xe9.txt", "caf" REPLACED ".txt"},
    // The joiners and selectors of emoji sequences are parts of their emoji.
    {"family_of_four", FAMILY ".txt", FAMILY ".txt"},
    {"red_heart", "\xe2\x9d\xa4\xef\xb8\x8f.txt", "\xe2\x9d\xa4\xef\xb8\x8f.txt"},
    {"heart_as_text", "\xe2\x9d\xa4\xef\xb8\x8e.txt", "\xe2\x9d\xa4\xef\xb8\x8e.txt"},
    {"rainbow_flag", RAINBOW_FLAG ".txt", RAINBOW_FLAG ".txt"},
    {"skin_tone_then_joiner", TONED_HANDSHAKE ".txt", TONED_HANDSHAKE ".txt"},
    {"keycap", "1\xef\xb8\x8f\xe2\x83\xa3.txt", "1\xef\xb8\x8f\xe2\x83\xa3.txt"},
    // Standing alone, they are made visible: at a sequence's start or end, doubled, after a
    // letter or a digit without its keycap; and tags, even of a flag.
    {"joiner_at_the_end", MAN "\xe2\x80\x8d.txt", MAN REPLACED ".txt"},
    {"joiner_at_the_start", "\xe2\x80\x8d" MAN ".txt", REPLACED MAN ".txt"},
    {"joiner_before_a_letter",
     MAN "\xe2\x80\x8d"
         "a.txt",
     MAN REPLACED "a.txt"},
    {"two_joiners", MAN "\xe2\x80\x8d\xe2\x80\x8d" WOMAN ".txt",
     MAN REPLACED REPLACED WOMAN ".txt"},
    {"two_selectors", "\xe2\x9d\xa4\xef\xb8\x8f\xef\xb8\x8f.txt",
     "\xe2\x9d\xa4\xef\xb8\x8f" REPLACED ".txt"},
    {"selector_after_a_digit", "1\xef\xb8\x8f.txt", "1" REPLACED ".txt"},
    {"selector_after_a_skin_tone", "\xf0\x9f\x8f\xbd\xef\xb8\x8f.txt",
     "\xf0\x9f\x8f\xbd" REPLACED ".txt"},
    {"joiner_after_a_rejected_selector", "a\xef\xb8\x8f\xe2\x80\x8d" WOMAN ".txt",
     "a" REPLACED REPLACED WOMAN ".txt"},
    {"flag_of_scotland", SCOTLAND ".txt",
     BLACK_FLAG REPLACED REPLACED REPLACED REPLACED REPLACED REPLACED ".txt"},
    {"tags_of_no_flag", BLACK_FLAG "\xf3\xa0\x81\xa1\xf3\xa0\x81\xa2\xf3\xa0\x81\xbf.txt",
     BLACK_FLAG REPLACED REPLACED REPLACED ".txt"},
    {"tags_without_their_end", BLACK_FLAG "\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2.txt",
     BLACK_FLAG REPLACED REPLACED ".txt"},
};

class DisplayNameTest : public ::testing::TestWithParam<SpoofCase> {};

TEST_P(DisplayNameTest, ReplacesWhatWouldHideOrReorder) {
    const SpoofCase& c = GetParam();
    EXPECT_EQ(displayName(pathFromBytes(c.file)), QString::fromUtf8(c.shown));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, DisplayNameTest, ::testing::ValuesIn(kSpoofs), CaseName());

// The lone halves are built from QChar because decoding UTF-8 does not produce them. They are the
// same two units, D83D and DCC1, that form the pair below, so only their being adjacent decides
// whether they are kept.
TEST(DisplayName, LoneSurrogatesAreReplacedAndPairsKept) {
    const QString lone = QStringLiteral("a") + QChar(0xd83d) + QStringLiteral("b") + QChar(0xdcc1);
    EXPECT_EQ(displayName(lone), QString::fromUtf8("a" REPLACED "b" REPLACED));
    const QString pair = QString::fromUtf8("\xf0\x9f\x93\x81");
    EXPECT_EQ(displayName(pair), pair);
    // A high surrogate as the last unit has no next unit to look at.
    EXPECT_EQ(displayName(QString(QChar(0xd83d))), QString::fromUtf8(REPLACED));
}

// The names as files and as a subdirectory of a real tree: the row, the directory line and the
// status bar show them replaced, and nothing the device draws holds a hidden character.
class SpoofedListing : public ::testing::TestWithParam<SpoofCase> {
  protected:
    SpoofedListing() {
        rig.settings.size = rig.settings.date = rig.settings.attributes = false;
        rig.pageState().longNameWidth = 2000;
    }

    TempTree tree;
    std::unique_ptr<FileSystem> fs = makePosixFileSystem();
    // The rig keeps using the file system, so it is declared after it: built later and destroyed
    // first.
    EngineRig rig{*fs};
};

TEST_P(SpoofedListing, PrintsTheReplacedName) {
    const SpoofCase& c = GetParam();
    tree.file(c.file, 1);
    tree.file(std::string("sub") + c.file + "/deep/inner.txt", 1);
    const SearchPath top = makeTopSearchPath(tree.rootText(), QStringLiteral("*.*"));
    rig.listDirectory(top);
    rig.walk(top);

    const QString shown = QString::fromUtf8(c.shown);
    EXPECT_TRUE(rig.device.transcript.contains(QStringLiteral("text %1,%2 \"%3\"")
                                                   .arg(EngineRig::kLeft + 120 + 30)
                                                   .arg(EngineRig::kFirstLine + EngineRig::kLine)
                                                   .arg(shown)))
        << rig.device.transcript.join(u'\n').toStdString();
    EXPECT_TRUE(rig.directoryLines().contains(tree.rootText() + QStringLiteral("/sub") + shown))
        << rig.directoryLines().join(u'\n').toStdString();
    EXPECT_TRUE(rig.host.statusLog.contains(QStringLiteral("0:Processing directory ") +
                                            tree.rootText() + QStringLiteral("/sub") + shown +
                                            QStringLiteral("/*.*")))
        << rig.host.statusLog.join(u'\n').toStdString();
    // Nothing drawn or shown holds a character that the rule would replace.
    for (const QString& line : rig.device.transcript + rig.host.statusLog) {
        ASSERT_EQ(displayName(line), line) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SpoofedListing, ::testing::ValuesIn(kSpoofs), CaseName());

}  // namespace
}  // namespace ostrivel::testing
