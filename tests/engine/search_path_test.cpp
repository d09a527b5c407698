// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/search_path.h"

#include <gtest/gtest.h>

namespace ostrivel {
namespace {

TEST(SearchPath, JoinsDirectoryAndPatternWithOneSeparator) {
    EXPECT_EQ(makeTopSearchPath("/", "*.*").text, "/*.*");
    EXPECT_EQ(makeTopSearchPath("/home/a", "*.*").text, "/home/a/*.*");
    EXPECT_EQ(makeTopSearchPath("/home/a", "*.txt;*.doc").text, "/home/a/*.txt;*.doc");
    // With an empty pattern the text still ends in the separator, while dirPath drops it.
    EXPECT_EQ(makeTopSearchPath("/home/a", "").text, "/home/a/");
    EXPECT_EQ(makeTopSearchPath("/home/a", "").dirPath, "/home/a");
    EXPECT_EQ(makeTopSearchPath("/", "*.*").dirPath, "/");
}

TEST(SearchPath, PatternWithSlashNamesADirectoryBelow) {
    const SearchPath path = makeTopSearchPath("/home/a", "docs/*.txt");
    EXPECT_EQ(path.dirPath, "/home/a/docs");
    EXPECT_EQ(path.pattern, "*.txt");
    const SearchPath sub = makeSubSearchPath(directoryPrefix(path.text), path.userPattern, 7, "x");
    EXPECT_EQ(sub.text, "/home/a/docs/x/docs/*.txt");
    // Unlike the top path's absolute dirPath, this one is relative and goes with the descriptor
    // number passed in.
    EXPECT_EQ(sub.dirPath, "x/docs");
    EXPECT_EQ(sub.baseFd, 7);
}

TEST(SearchPath, SubdirectoryCarriesTheUserPattern) {
    const SearchPath top = makeTopSearchPath("/", "*.TXT");
    const SearchPath sub = makeSubSearchPath(directoryPrefix(top.text), top.userPattern, 3, "docs");
    EXPECT_EQ(sub.text, "/docs/*.TXT");
    const SearchPath subsub =
        makeSubSearchPath(directoryPrefix(sub.text), sub.userPattern, 4, "letters");
    EXPECT_EQ(subsub.text, "/docs/letters/*.TXT");
    EXPECT_EQ(subsub.pattern, "*.TXT");
}

TEST(SearchPath, DirectoryPartAndPrefix) {
    EXPECT_EQ(directoryPart("/home/a/*.TXT"), "/home/a");
    // Cutting before the last slash would leave nothing here, so the root keeps its slash.
    EXPECT_EQ(directoryPart("/*.*"), "/");
    EXPECT_EQ(directoryPrefix("/home/a/*.TXT"), "/home/a/");
    EXPECT_EQ(directoryPrefix("/*.*"), "/");
}

TEST(SearchPath, NamesThatAreNotUtf8DecodeWithReplacementCharacters) {
    // In UTF-8, 0xE9 opens a three-byte sequence that never follows, so it becomes U+FFFD, encoded
    // EF BF BD.
    EXPECT_EQ(decodeName(QByteArray("caf\xe9")), QString::fromUtf8("caf\xef\xbf\xbd"));
}

}  // namespace
}  // namespace ostrivel
