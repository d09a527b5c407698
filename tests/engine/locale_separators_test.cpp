// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/text/locale_separators.h"

namespace ostrivel {
namespace {

// Checks that localeSeparators() takes its thousands, date and time separators from the given
// QLocale, using one row per locale.
struct SeparatorCase {
    const char* locale = nullptr;
    QChar thousands, date, time;
};

TEST(LocaleSeparators, ComeFromTheLocalesGroupSeparatorAndShortFormats) {
    // The French group separator is U+202F, a narrow no-break space, so an ordinary blank would
    // not match.
    const SeparatorCase cases[] = {
        {"en_US", u',', u'/', u':'},
        {"de_DE", u'.', u'.', u':'},
        {"fr_FR", QChar(0x202F), u'/', u':'},
        {"C", u',', u'/', u':'},
    };
    for (const SeparatorCase& c : cases) {
        // Names the locale in a failure message.
        SCOPED_TRACE(c.locale);
        const LocaleSeparators got = localeSeparators(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(got.thousands, c.thousands);
        EXPECT_EQ(got.date, c.date);
        EXPECT_EQ(got.time, c.time);
    }
}

}  // namespace
}  // namespace ostrivel
