// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/collation.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace ostrivel {
namespace {

// Compares sort keys rather than the texts themselves: neighbours in an ascending list must have
// strictly rising keys, and names differing only in case must have equal ones. The other tests
// hold the same order for a locale with its own punctuation rule and for text of 401 characters.
TEST(Collation, BlankDotDigitsLettersCaseIgnored) {
    const Collator collator = Collator::forLocale("");
    // By code unit "B" would come before "a"; with case ignored it falls between "ab" and "c".
    const QStringList ordered = {"a", "a b", "a.b", "a0", "a1", "a9", "aA", "ab", "B", "c"};
    for (qsizetype i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(collator.sortKey(ordered[i]), collator.sortKey(ordered[i + 1]))
            << ordered[i].toStdString() << " before " << ordered[i + 1].toStdString();
    }
    EXPECT_EQ(collator.sortKey("Letter.TXT"), collator.sortKey("letter.txt"));
    EXPECT_LT(collator.sortKey(""), collator.sortKey(" "));
}

TEST(Collation, LocaleThatShiftsPunctuationStillOrdersIt) {
    // Thai shifts punctuation by default, which would make "a b" equal "ab".
    const Collator collator = Collator::forLocale("th");
    EXPECT_LT(collator.sortKey("a b"), collator.sortKey("a.b"));
    EXPECT_LT(collator.sortKey("a.b"), collator.sortKey("ab"));
}

TEST(Collation, LongTextGetsItsWholeKey) {
    const Collator collator = Collator::forLocale("");
    // The two texts differ only in their last character, so a key cut short would make them equal.
    const QString longA = QString(400, u'x') + u'a';
    const QString longB = QString(400, u'x') + u'b';
    EXPECT_LT(collator.sortKey(longA), collator.sortKey(longB));
    EXPECT_GT(collator.sortKey(longA).size(), 400);
}

}  // namespace
}  // namespace ostrivel
