// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <span>
#include <string>

#include "cli/cli_options.h"

namespace ostrivel::cli {

// What an option's argument must be. The parser checks it, with the option's own error message,
// before the option's setter sees the value.
enum class ArgumentKind {
    None,        // a flag
    Text,        // any text, in the locale's encoding
    Path,        // a file name or pattern, its bytes kept exactly (see engine/text/path_text.h)
    Choice,      // one of `values`, case ignored
    ChoiceList,  // a comma-separated list of `values`, case ignored
    Number,      // a whole number from `low` to `high`
};

// Where --help describes an option; hidden options are left out of --help and the listing.
enum class OptionGroup { Listing, Output, General, Hidden };

// What an option does: set a listing or output setting, or end the run after writing a text.
enum class OptionAction { Set, Help, Version, ListOptions };

// An option's checked argument, as its setter receives it.
struct OptionValue {
    QString text;         // Text, Path: the argument
    int number = 0;       // Number: the number; Choice: the index of the value chosen
    unsigned chosen = 0;  // ChoiceList: bit i set when the i-th of `values` was named
};

// One option of ostrivel-print: the getopt_long options, the --help text, the value checks and
// --list-options all come from a table of these.
struct CommandLineOption {
    const char* longName = nullptr;
    char shortName = '\0';               // '\0': the long form only
    const char* argumentName = nullptr;  // as --help shows it; nullptr for a flag
    ArgumentKind kind = ArgumentKind::None;
    const char* values = nullptr;     // Choice, ChoiceList: comma-separated, spelt as shown
    int low = 0;                      // Number: the range
    int high = 0;                     //
    const char* emptyNoun = nullptr;  // Text, Path: refused when empty, named by this noun
    OptionGroup group = OptionGroup::General;
    // The --help description; its further lines keep their indentation relative to the first.
    const char* help = nullptr;
    OptionAction action = OptionAction::Set;
    void (*set)(CliOptions&, const OptionValue&) = nullptr;
};

// Every option, in the order --help lists them.
std::span<const CommandLineOption> optionTable();

// The --help text.
std::string helpText();

// The table for scripts (--list-options): one line per option that --help shows, its fields
// separated by tabs: "--long", "-s" or empty, the argument's name or empty, what the argument
// takes ("path", "text", "choice:a,b", "list:a,b", "number:LOW..HIGH", or empty for a flag) and
// the group ("listing", "output" or "general").
std::string optionListing();

}  // namespace ostrivel::cli
