// The command line's parser, called more than once in one process.
#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrivel::cli {
namespace {

// Parses a copy of `words` that is freed once the parse has returned, as a caller's own
// arguments may be.
ParsedCommandLine parse(const std::vector<std::string>& words) {
    std::vector<std::string> copies = words;
    std::vector<char*> argv;
    for (std::string& word : copies) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return parseCommandLine(static_cast<int>(words.size()), argv.data());
}

// A parse that stopped inside a group of short options ("-Zo": an unknown option, then one
// still to read) must leave nothing for the next one: getopt would otherwise go on reading the
// group from the first parse's freed arguments, and take the directory for -o's file.
TEST(CommandLineParse, EachParseStartsAfresh) {
    const std::vector<std::vector<std::string>> first = {
        {"ostrivel-print", "-Zo", "out.pdf"},
        {"ostrivel-print", "-o"},
        {"ostrivel-print", "--landscape", "-P", "q", "a", "b"},
    };
    for (const std::vector<std::string>& words : first) {
        EXPECT_FALSE(parse(words).options.has_value()) << words[1];
        const ParsedCommandLine again = parse({"ostrivel-print", "dir"});
        ASSERT_TRUE(again.options.has_value()) << "after " << words[1];
        EXPECT_EQ(again.options->directory, QStringLiteral("dir")) << "after " << words[1];
        EXPECT_TRUE(again.options->outputFile.isEmpty()) << "after " << words[1];
        EXPECT_FALSE(again.options->landscape) << "after " << words[1];
    }
}

}  // namespace
}  // namespace ostrivel::cli
