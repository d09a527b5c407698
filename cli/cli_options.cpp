// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_options.h"

#include <getopt.h>

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "engine/text/path_text.h"

namespace ostrivel::cli {

namespace {

// getopt_long's value for the table's option at index i, when it has no short name.
constexpr int kFirstLongCode = 256;

// The adjacent literals are joined at compile time, so OSTRIVEL_VERSION has to be a string literal
// itself. This line is printed as it stands, while the licence text below it is translated.
constexpr const char* kVersionLine = "ostrivel-print (Ostrivel) " OSTRIVEL_VERSION "\n";
// QT_TRANSLATE_NOOP only marks the text for the catalogues; the lookup happens when --version is
// handled. The context string here and in that translate call must stay the same, or the
// translation is not found.
constexpr const char* kLicenceText =
    QT_TRANSLATE_NOOP("ostrivel::cli::Options",
                      "This is free software: you are free to change and redistribute it.\n"
                      "There is NO WARRANTY, to the extent permitted by law.\n");

// A bad option value: the message names the option and what it accepts.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The table as getopt_long takes it: the long options, and the short ones as "o:P:".
struct GetoptOptions {
    // The entries borrow their name pointers from the option table, so the table's strings must
    // outlive the parse.
    std::vector<option> longOptions;
    std::string shortOptions;
};

GetoptOptions getoptOptions() {
    GetoptOptions result;
    const std::span<const CommandLineOption> table = optionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const CommandLineOption& option = table[i];
        const int argument = option.kind == ArgumentKind::None ? no_argument : required_argument;
        // Codes from 256 up cannot collide with a short option's character. A long-only option at
        // index 3 gets 259, while one with the short name 'o' gets 'o' for both spellings.
        const int code =
            option.shortName != '\0' ? option.shortName : kFirstLongCode + static_cast<int>(i);
        result.longOptions.push_back({option.longName, argument, nullptr, code});
        if (option.shortName != '\0') {
            result.shortOptions += option.shortName;
            result.shortOptions += argument == required_argument ? ":" : "";
        }
    }
    // getopt_long is given no count; it stops at this all-zero entry, which must therefore stay
    // last.
    result.longOptions.push_back({nullptr, 0, nullptr, 0});
    return result;
}

// The table's option that getopt_long returned `code` for; nullptr for getopt's own error.
const CommandLineOption* optionFor(int code) {
    const std::span<const CommandLineOption> table = optionTable();
    // Reverses the numbering of getoptOptions(): 259 gives index 3. Both functions must see the
    // table in the same order.
    if (code >= kFirstLongCode) {
        const auto index = static_cast<std::size_t>(code - kFirstLongCode);
        return index < table.size() ? &table[index] : nullptr;
    }
    // An option with a short name is found here even when it was typed in its long form, since
    // both return the character.
    for (const CommandLineOption& option : table) {
        if (option.shortName != '\0' && option.shortName == code) {
            return &option;
        }
    }
    return nullptr;
}

QString optionName(const CommandLineOption& option) {
    return QString::fromLatin1(option.longName);
}

[[noreturn]] void badChoice(const CommandLineOption& option, const QString& value) {
    QString accepted = QString::fromLatin1(option.values).replace(u',', QStringLiteral(", "));
    if (option.kind == ArgumentKind::ChoiceList) {
        accepted = QCoreApplication::translate("ostrivel::cli::Options", "%1 (comma-separated)",
                                               "the values an option takes")
                       .arg(accepted);
    }
    // The three-argument arg() fills its places in one pass, so a typed value that itself contains
    // "%2" is shown unchanged.
    throw UsageError(
        QCoreApplication::translate("ostrivel::cli::Options",
                                    "invalid argument '%1' for '--%2'\nValid arguments are: %3")
            .arg(value, optionName(option), accepted)
            .toStdString());
}

// The index of `value` among the option's values, case ignored.
int choiceIndex(const CommandLineOption& option, const QString& value) {
    // The result is a position, so the order of the names in the table carries meaning: with
    // "a,b,c", the value "B" gives 1. Reordering the names changes the number that the option's
    // set receives.
    const QStringList names = QString::fromLatin1(option.values).toLower().split(u',');
    const qsizetype index = names.indexOf(value.toLower());
    if (index < 0) {
        badChoice(option, value);
    }
    return static_cast<int>(index);
}

int numberIn(const CommandLineOption& option, const QString& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // A failed conversion yields 0, which could lie within the range, so ok has to be tested as
    // well. Both bounds are accepted values.
    if (!ok || number < option.low || number > option.high) {
        throw UsageError(QCoreApplication::translate(
                             "ostrivel::cli::Options",
                             "invalid argument '%1' for '--%2': a whole number from %3 to %4 is "
                             "expected")
                             .arg(value, optionName(option))
                             .arg(option.low)
                             .arg(option.high)
                             .toStdString());
    }
    return number;
}

// The option's argument checked and converted as its kind says.
OptionValue checkedValue(const CommandLineOption& option, const char* argument) {
    OptionValue value;
    // optarg is null for an option that takes no argument, and becomes an empty string here.
    const QByteArray raw(argument != nullptr ? argument : "");
    // Paths keep every byte, so that a name that is not UTF-8 still names its file.
    const QString text =
        option.kind == ArgumentKind::Path ? pathFromBytes(raw) : QString::fromLocal8Bit(raw);
    switch (option.kind) {
        case ArgumentKind::None:
            break;
        case ArgumentKind::Text:
        case ArgumentKind::Path:
            // Only an option with an emptyNoun refuses an empty argument; for the others it is
            // passed on as a value.
            if (option.emptyNoun != nullptr && text.isEmpty()) {
                throw UsageError(QCoreApplication::translate("ostrivel::cli::Options",
                                                             "the %1 of '--%2' is empty",
                                                             "%1 is the output file or queue name")
                                     .arg(QCoreApplication::translate("ostrivel::cli::Options",
                                                                      option.emptyNoun),
                                          optionName(option))
                                     .toStdString());
            }
            value.text = text;
            break;
        case ArgumentKind::Choice:
            value.number = choiceIndex(option, text);
            break;
        case ArgumentKind::ChoiceList:
            for (const QString& name : text.split(u',', Qt::SkipEmptyParts)) {
                // One bit per position: with "a,b,c", the argument "c, a" sets bits 2 and 0,
                // giving 5. A repeated name sets the same bit again, and empty parts are skipped.
                // The shift limits such an option to as many names as an unsigned int has bits.
                value.chosen |= 1U << choiceIndex(option, name.trimmed());
            }
            break;
        case ArgumentKind::Number:
            value.number = numberIn(option, text);
            break;
    }
    return value;
}

// An empty message means getopt has already printed its own, so only the hint follows. The return
// value is the exit code.
int usageFailure(const char* message) {
    if (message != nullptr && *message != '\0') {
        std::fprintf(stderr, "%s: %s\n", kProgramName, message);
    }
    std::fprintf(stderr, "%s\n",
                 QCoreApplication::translate("ostrivel::cli::Options",
                                             "Try '%1 --help' for more information.")
                     .arg(QString::fromLatin1(kProgramName))
                     .toLocal8Bit()
                     .constData());
    return 1;
}

// The format from --format, else from the output file's extension, else PDF ("-" included). A
// listing that is not pages has no printer to go to: without -o it goes to standard output.
void resolveFormat(CliOptions& options) {
    if (!options.format) {
        options.format =
            options.outputFile == u"-" ? std::nullopt : formatOfFileName(options.outputFile);
    }
    if (!options.format) {
        options.format = ExportFormat::Pdf;
    }
    // A PDF may leave both the output file and the queue empty, which selects the default printer.
    if (*options.format == ExportFormat::Pdf) {
        return;
    }
    if (!options.queue.isEmpty()) {
        throw UsageError(
            QCoreApplication::translate("ostrivel::cli::Options",
                                        "a listing as %1 cannot go to a printer ('--printer')")
                .arg(formatName(*options.format))
                .toStdString());
    }
    if (options.outputFile.isEmpty()) {
        options.outputFile = QStringLiteral("-");
    }
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    CliOptions options;
    // getopt names the program by argv[0]; its messages then match the program's own.
    std::string name = kProgramName;
    // getopt_long may reorder the pointers to move operands behind the options; it does so in this
    // copy, and the caller's array keeps its order.
    std::vector<char*> arguments(argv, argv + argc);
    if (arguments.empty()) {
        arguments.push_back(nullptr);
        argc = 1;
    }
    // name must live as long as the parse, because getopt reads it for its messages.
    arguments[0] = name.data();
    arguments.push_back(nullptr);
    // Taken only after the last push_back, which may move the vector's storage.
    argv = arguments.data();
    // 0, not 1: GNU getopt then forgets everything of an earlier parse, its place inside a group
    // of short options too, which points into that parse's arguments.
    optind = 0;
    opterr = 1;
    const GetoptOptions getopt = getoptOptions();
    try {
        int code = 0;
        // Options act in command-line order: --help ends the parse at once, so a mistake before it
        // is reported and one after it is never seen.
        while ((code = getopt_long(argc, argv, getopt.shortOptions.c_str(),
                                   getopt.longOptions.data(), nullptr)) != -1) {
            const CommandLineOption* option = optionFor(code);
            if (option == nullptr) {
                throw UsageError("");  // getopt has already said what was wrong
            }
            switch (option->action) {
                case OptionAction::Help:
                    std::fputs(helpText().c_str(), stdout);
                    return {std::nullopt, 0};
                case OptionAction::Version:
                    std::fputs(kVersionLine, stdout);
                    std::fputs(QCoreApplication::translate("ostrivel::cli::Options", kLicenceText)
                                   .toLocal8Bit()
                                   .constData(),
                               stdout);
                    return {std::nullopt, 0};
                case OptionAction::ListOptions:
                    std::fputs(optionListing().c_str(), stdout);
                    return {std::nullopt, 0};
                case OptionAction::Set:
                    // The value is checked before set runs, so a rejected argument never reaches
                    // the options.
                    option->set(options, checkedValue(*option, optarg));
                    break;
            }
        }
        // Tested before resolveFormat(), so that giving both is reported as this conflict whatever
        // the format.
        if (!options.outputFile.isEmpty() && !options.queue.isEmpty()) {
            throw UsageError(
                QCoreApplication::translate("ostrivel::cli::Options",
                                            "'--output' and '--printer' cannot be used together")
                    .toStdString());
        }
        resolveFormat(options);
        // optind is now the first operand's index. For "-P q one two", argc is 5 and optind 3, so
        // two operands remain and "two" is named.
        if (argc - optind > 1) {
            throw UsageError(
                QCoreApplication::translate("ostrivel::cli::Options", "extra operand '%1'")
                    .arg(QString::fromLocal8Bit(argv[optind + 1]))
                    .toStdString());
        }
        if (optind < argc) {
            options.directory = pathFromBytes(QByteArray(argv[optind]));
            // An empty directory field stands for the current directory, so an operand given as ""
            // is refused instead of being taken for a missing one.
            if (options.directory.isEmpty()) {
                throw UsageError(QCoreApplication::translate("ostrivel::cli::Options",
                                                             "the directory name is empty")
                                     .toStdString());
            }
        }
    } catch (const UsageError& error) {
        return {std::nullopt, usageFailure(error.what())};
    }
    return {options, 0};
}

}  // namespace ostrivel::cli
