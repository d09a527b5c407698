// SPDX-License-Identifier: GPL-3.0-or-later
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
    argv.reserve(copies.size() + 1);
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

struct FormatCase {
    std::vector<std::string> words;
    std::optional<ExportFormat> format;  // nothing: a usage error
    const char* outputFile;
};

// The format of a run: --format first, else -o's extension in any case, else PDF (for "-" and
// no -o too); an export without -o goes to standard output, and never to a printer.
TEST(CommandLineParse, FormatFromTheOptionOrTheExtension) {
    const std::vector<FormatCase> cases = {
        {{"-o", "l.pdf"}, ExportFormat::Pdf, "l.pdf"},
        {{"-o", "l.CSV"}, ExportFormat::Csv, "l.CSV"},
        {{"-o", "l.txt"}, ExportFormat::Text, "l.txt"},
        {{"-o", "l.Htm"}, ExportFormat::Html, "l.Htm"},
        {{"-o", "l.html"}, ExportFormat::Html, "l.html"},
        {{"-o", "l.json"}, ExportFormat::Json, "l.json"},
        {{"-o", "l.csv.bak"}, ExportFormat::Pdf, "l.csv.bak"},
        {{"-o", "csv"}, ExportFormat::Pdf, "csv"},
        {{"-o", "-"}, ExportFormat::Pdf, "-"},
        {{}, ExportFormat::Pdf, ""},
        {{"--format=json", "-o", "l.pdf"}, ExportFormat::Json, "l.pdf"},
        {{"--format=PDF", "-o", "l.csv"}, ExportFormat::Pdf, "l.csv"},
        {{"--format=text"}, ExportFormat::Text, "-"},
        {{"--format=html", "-o", "-"}, ExportFormat::Html, "-"},
        {{"--format=csv", "-P", "office"}, std::nullopt, ""},
        {{"--format=xml"}, std::nullopt, ""},
    };
    for (const FormatCase& c : cases) {
        std::vector<std::string> words = {"ostrivel-print"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const ParsedCommandLine parsed = parse(words);
        std::string named;
        for (const std::string& w : c.words) {
            named += w + ' ';
        }
        ASSERT_EQ(parsed.options.has_value(), c.format.has_value()) << named;
        if (c.format) {
            EXPECT_EQ(parsed.options->format, c.format) << named;
            EXPECT_EQ(parsed.options->outputFile, QString::fromLatin1(c.outputFile)) << named;
        } else {
            EXPECT_EQ(parsed.exitCode, 1) << named;
        }
    }
}

struct JobsCase {
    std::vector<std::string> words;
    std::optional<ReaderCount> readers;  // nothing: a usage error
};

// --jobs=N reads N directories at once: 1 on the caller's thread alone, more on a pool of N;
// without it the count is chosen per run.
TEST(CommandLineParse, JobsSayHowManyThreadsRead) {
    const std::vector<JobsCase> cases = {
        {{}, ReaderCount::automatic()},
        {{"--jobs=1"}, ReaderCount::callerOnly()},
        {{"-j", "1"}, ReaderCount::callerOnly()},
        {{"-j2"}, ReaderCount::pool(2)},
        {{"--jobs=16"}, ReaderCount::pool(16)},
        {{"--jobs=256"}, ReaderCount::pool(256)},
        {{"--jobs=0"}, std::nullopt},
        {{"-j257"}, std::nullopt},
        {{"--jobs=many"}, std::nullopt},
    };
    for (const JobsCase& c : cases) {
        std::vector<std::string> words = {"ostrivel-print"};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const ParsedCommandLine parsed = parse(words);
        const std::string named = c.words.empty() ? "no --jobs" : c.words.back();
        ASSERT_EQ(parsed.options.has_value(), c.readers.has_value()) << named;
        if (c.readers) {
            EXPECT_TRUE(parsed.options->jobs == *c.readers) << named;
        } else {
            EXPECT_EQ(parsed.exitCode, 1) << named;
        }
    }
}

}  // namespace
}  // namespace ostrivel::cli
