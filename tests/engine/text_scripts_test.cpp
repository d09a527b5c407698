// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text_scripts.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ostrivel {
namespace {

QStringList pieces(const char* text) {
    QStringList list;
    const QString whole = QString::fromUtf8(text);
    for (const QStringView piece : piecesBetweenSlashes(whole)) {
        list << piece.toString();
    }
    return list;
}

TEST(PiecesBetweenSlashes, NamesAndSlashesInOrder) {
    EXPECT_EQ(pieces("notes.txt"), QStringList{"notes.txt"});
    EXPECT_EQ(pieces("/"), QStringList{"/"});
    EXPECT_EQ(pieces("/home/a b/*.*"), (QStringList{"/", "home", "/", "a b", "/", "*.*"}));
    EXPECT_EQ(pieces("Directory of //x/"), (QStringList{"Directory of ", "/", "/", "x", "/"}));
    EXPECT_TRUE(pieces("").isEmpty());
}

TEST(TextLayout, WhichTextsAreShapedOrLaidOutInPieces) {
    EXPECT_FALSE(needsShaping(QStringLiteral("office_\u00e9t\u00e9.txt")));
    EXPECT_FALSE(needsShaping(
        QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xce\xb1\xd0\xb6 "
                          "\xe6\x96\x87\xe4\xbb\xb6")));  // Hebrew, Greek, Cyrillic, Han
    EXPECT_TRUE(needsShaping(QString::fromUtf8("\xd9\x85\xd9\x84\xd9\x81")));  // Arabic
    EXPECT_TRUE(needsShaping(QString::fromUtf8("\xe0\xa4\xb9\xe0\xa4\xbf")));  // Devanagari
    EXPECT_TRUE(needsShaping(QString::fromUtf8("Tie\xcc\x82\xcc\x81ng")));     // combining marks
    EXPECT_FALSE(isPathWithRightToLeft(QString::fromUtf8("\xd9\x85\xd9\x84\xd9\x81.txt")));
    EXPECT_FALSE(isPathWithRightToLeft(QStringLiteral("/home/a/*.*")));
    EXPECT_TRUE(isPathWithRightToLeft(QString::fromUtf8("/home/\xd7\xa9/*.*")));
}

// Every character of the first blocks, in a path, against its direction as Qt knows it: the
// quick way through a Latin path must not pass over a character that reads right to left.
TEST(TextLayout, APathIsRightToLeftExactlyWhereACharacterIs) {
    for (char16_t c = 1; c < 0x0700; ++c) {
        const QChar::Direction direction = QChar(c).direction();
        const bool rtl =
            direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
        EXPECT_EQ(isPathWithRightToLeft(QStringLiteral("/a/") + QChar(c)), rtl) << int(c);
    }
}

}  // namespace
}  // namespace ostrivel
