// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/wildcard.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

// Checks wildcardMatch against a table of pattern and file name pairs. Each row becomes a gtest
// case of its own and runs through one shared test body, so covering another rule takes only
// another row. The cases share no state and their order does not matter.
struct MatchCase {
    // Label of the case. gtest wants parameter names that are unique and made of letters, digits
    // and underscores, so a new row has to keep to that.
    const char* name;
    const char* pattern;
    const char* file;
    bool matches;
};

class WildcardTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(WildcardTest, Matches) {
    const auto& c = GetParam();
    // The table holds UTF-8 bytes. Read as Latin-1, the two bytes of an accented letter would
    // become two characters and "?.txt" would no longer match it.
    EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.file)), c.matches)
        << c.pattern << " against " << c.file;
}

// A final ".*" also accepts a name that ends right there: "readme.*" takes "readme" and
// "README.md", but not "readmes", where another letter follows the stem. In "*ab" against "aabab"
// the first "ab" leaves two letters over, so the star has to grow to "aab" before the match
// succeeds. A "?" takes one whole character, even one stored as two UTF-16 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    ::testing::Values(
        MatchCase{"star_dot_star_with_extension", "*.*", "letter.txt", true},
        MatchCase{"star_dot_star_without_dot", "*.*", "README", true},
        MatchCase{"star_dot_star_dot_entries", "*.*", "..", true},
        MatchCase{"star_dot_star_hidden", "*.*", ".profile", true},
        MatchCase{"star_alone", "*", "archive.tar.gz", true},
        MatchCase{"empty_pattern", "", "README", false},
        MatchCase{"extension_matches", "*.txt", "notes.txt", true},
        MatchCase{"extension_case_ignored", "*.txt", "LETTER.TXT", true},
        MatchCase{"pattern_case_ignored", "*.TXT", "letter.txt", true},
        MatchCase{"other_extension", "*.txt", "notes.c", false},
        MatchCase{"extension_is_a_suffix", "*.txt", "notes.txt.bak", false},
        MatchCase{"extension_without_dot", "*.txt", "txt", false},
        MatchCase{"star_matches_empty_run", "a*b", "ab", true},
        MatchCase{"star_in_middle", "a*b", "a-long-way-b", true},
        MatchCase{"star_backtracks", "*ab", "aabab", true},
        MatchCase{"two_stars", "*a*b*", "xxaxxbxx", true},
        MatchCase{"two_stars_wrong_order", "*b*a", "ab", false},
        MatchCase{"question_one_char", "?.c", "a.c", true},
        MatchCase{"question_not_zero", "?.c", ".c", false},
        MatchCase{"question_not_two", "?.c", "ab.c", false},
        MatchCase{"question_matches_dot", "a?b", "a.b", true},
        MatchCase{"question_non_ascii", "?.txt", "\xc3\xa9.txt", true},
        MatchCase{"question_outside_bmp", "?.txt", "\xf0\x9f\x98\x80.txt", true},
        MatchCase{"non_ascii_case_ignored", "\xc3\x89T\xc3\x89.*", "\xc3\xa9t\xc3\xa9.doc", true},
        MatchCase{"trailing_dot_star_matches_no_dot", "READ*.*", "README", true},
        MatchCase{"trailing_dot_star_with_dot", "readme.*", "README.md", true},
        MatchCase{"trailing_dot_star_exact_no_dot", "readme.*", "readme", true},
        MatchCase{"trailing_dot_star_other_stem", "readme.*", "readmes", false},
        MatchCase{"trailing_dot_star_other_dotted", "readme.*", "readme_md.x.y", false},
        MatchCase{"plain_name_exact", "Makefile", "makefile", true},
        MatchCase{"plain_name_prefix_only", "Make", "Makefile", false},
        MatchCase{"dot_in_pattern_must_match", "a.b", "ab", false},
        MatchCase{"hidden_pattern", ".*", ".profile", true},
        MatchCase{"hidden_pattern_plain_name", ".*", "profile", false}),
    testing::CaseName());

}  // namespace
}  // namespace ostrivel
