#include "cli/cli_options.h"

#include <getopt.h>

#include <QStringList>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/path_text.h"

namespace ostrivel::cli {

namespace {

enum LongOnly : int {
    kPattern = 256,
    kFields,
    kSort,
    kDescending,
    kColumns,
    kFont,
    kSize,
    kNoSubdirs,
    kDirsOnly,
    kResolution,
    kPaper,
    kHelp,
    kVersion,
};

constexpr option kLongOptions[] = {
    {"pattern", required_argument, nullptr, kPattern},
    {"fields", required_argument, nullptr, kFields},
    {"sort", required_argument, nullptr, kSort},
    {"descending", no_argument, nullptr, kDescending},
    {"columns", required_argument, nullptr, kColumns},
    {"font", required_argument, nullptr, kFont},
    {"size", required_argument, nullptr, kSize},
    {"no-subdirs", no_argument, nullptr, kNoSubdirs},
    {"dirs-only", no_argument, nullptr, kDirsOnly},
    {"output", required_argument, nullptr, 'o'},
    {"printer", required_argument, nullptr, 'P'},
    {"resolution", required_argument, nullptr, kResolution},
    {"paper", required_argument, nullptr, kPaper},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

constexpr const char* kHelpText =
    R"(Usage: ostrivel-print [OPTION]... [DIRECTORY]
Print the listing of DIRECTORY (the current directory by default) and of every
directory below it, as the Ostrivel window's Print command prints it: a heading
on each page, a bold line and a subtotal for each directory, the file rows in
between, and a grand total at the end.

Listing:
      --pattern=PATTERN    list the files whose names match PATTERN, ignoring
                             case ('*' any run of characters, '?' one
                             character); default '*.*', which matches every name
      --fields=LIST        the fields of each row, comma-separated, from
                             short, long, size, date, attr (default: all five)
      --sort=FIELD         order the rows by short (the default), long, ext,
                             size or date
      --descending         order the rows from the last to the first
      --columns=N          print 1 (the default), 2 or 4 columns across the
                             page; long names, or every field at once, keep
                             one column
      --font=FAMILY        the printing font's family (default: Arial when it
                             is installed, else the PDF writer's default face)
      --size=POINTS        the font size, 8 to 12 (default 10)
      --no-subdirs         list DIRECTORY alone, not the tree below it
      --dirs-only          list directories only: each gets its line and its
                             subtotal, but no file rows

Output:
  -o, --output=FILE        write the listing to FILE as a PDF; FILE appears
                             only once the listing is complete
  -P, --printer=QUEUE      print on the CUPS queue QUEUE
                           with neither -o nor -P, print on the default printer
      --resolution=DPI     the pages' resolution, 72 to 4800 (default 600)
      --paper=SIZE         A4 or Letter (default: the locale's paper size)

      --help               display this help and exit
      --version            output version information and exit

Ctrl+C (SIGINT) or SIGTERM cancels a run: nothing reaches the printer and no
output file is left behind.

Exit status:
  0    the listing was printed
  1    a wrong option or directory, or the listing could not be printed
  2    the listing was printed, but some directories could not be read
       (the printout shows why for each)
  130  the run was cancelled
)";

constexpr const char* kVersionText =
    "ostrivel-print (Ostrivel) " OSTRIVEL_VERSION
    "\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// A bad option value: the message names the option and what it accepts.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void badValue(const char* option, const QString& value, const char* accepted) {
    throw UsageError(QStringLiteral("invalid argument '%1' for '--%2'\nValid arguments are: %3")
                         .arg(value, QString::fromLatin1(option), QString::fromLatin1(accepted))
                         .toStdString());
}

int choose(const char* option, const QString& value, const QStringList& names,
           const char* accepted) {
    const qsizetype index = names.indexOf(value.toLower());
    if (index < 0) {
        badValue(option, value, accepted);
    }
    return static_cast<int>(index);
}

int numberIn(const char* option, const QString& value, int low, int high) {
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < low || number > high) {
        throw UsageError(QStringLiteral("invalid argument '%1' for '--%2': a whole number from "
                                        "%3 to %4 is expected")
                             .arg(value, QString::fromLatin1(option))
                             .arg(low)
                             .arg(high)
                             .toStdString());
    }
    return number;
}

void setFields(CliOptions& options, const QString& value) {
    options.shortName = options.longName = options.size = options.date = options.attributes = false;
    for (const QString& field : value.split(u',', Qt::SkipEmptyParts)) {
        switch (choose("fields", field.trimmed(),
                       {QStringLiteral("short"), QStringLiteral("long"), QStringLiteral("size"),
                        QStringLiteral("date"), QStringLiteral("attr")},
                       "short, long, size, date, attr (comma-separated)")) {
            case 0:
                options.shortName = true;
                break;
            case 1:
                options.longName = true;
                break;
            case 2:
                options.size = true;
                break;
            case 3:
                options.date = true;
                break;
            default:
                options.attributes = true;
                break;
        }
    }
}

void applyOption(CliOptions& options, int code, const QString& value) {
    switch (code) {
        case kPattern:
            options.pattern = value;
            break;
        case kFields:
            setFields(options, value);
            break;
        case kSort: {
            static constexpr std::array kFields = {SortField::ShortName, SortField::LongName,
                                                   SortField::Extension, SortField::Size,
                                                   SortField::DateTime};
            options.sortField = kFields.at(
                choose("sort", value,
                       {QStringLiteral("short"), QStringLiteral("long"), QStringLiteral("ext"),
                        QStringLiteral("size"), QStringLiteral("date")},
                       "short, long, ext, size, date"));
            break;
        }
        case kDescending:
            options.sortOrder = SortOrder::Descending;
            break;
        case kColumns: {
            static constexpr std::array kColumnCounts = {Columns::One, Columns::Two, Columns::Four};
            options.columns = kColumnCounts.at(
                choose("columns", value,
                       {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, "1, 2, 4"));
            break;
        }
        case kFont:
            options.font = value;
            break;
        case kSize:
            options.fontSize = numberIn("size", value, 8, 12);
            break;
        case kNoSubdirs:
            options.includeSubdirectories = false;
            break;
        case kDirsOnly:
            options.directoriesOnly = true;
            break;
        case 'o':
            if (value.isEmpty()) {
                throw UsageError("the output file name of '--output' is empty");
            }
            options.outputFile = value;
            break;
        case 'P':
            if (value.isEmpty()) {
                throw UsageError("the queue name of '--printer' is empty");
            }
            options.queue = value;
            break;
        case kResolution:
            options.resolution = numberIn("resolution", value, 72, 4800);
            break;
        case kPaper:
            options.paper = choose("paper", value, {QStringLiteral("a4"), QStringLiteral("letter")},
                                   "A4, Letter") == 0
                                ? QPageSize::A4
                                : QPageSize::Letter;
            break;
        default:
            throw UsageError("");  // getopt has already said what was wrong
    }
}

int usageFailure(const char* message) {
    if (message != nullptr && *message != '\0') {
        std::fprintf(stderr, "%s: %s\n", kProgramName, message);
    }
    std::fprintf(stderr, "Try '%s --help' for more information.\n", kProgramName);
    return 1;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
    CliOptions options;
    // getopt names the program by argv[0]; its messages then match the program's own.
    std::string name = kProgramName;
    std::vector<char*> arguments(argv, argv + argc);
    if (arguments.empty()) {
        arguments.push_back(nullptr);
        argc = 1;
    }
    arguments[0] = name.data();
    arguments.push_back(nullptr);
    argv = arguments.data();
    optind = 1;
    opterr = 1;
    try {
        int code = 0;
        while ((code = getopt_long(argc, argv, "o:P:", kLongOptions, nullptr)) != -1) {
            if (code == kHelp) {
                std::fputs(kHelpText, stdout);
                return {std::nullopt, 0};
            }
            if (code == kVersion) {
                std::fputs(kVersionText, stdout);
                return {std::nullopt, 0};
            }
            applyOption(options, code,
                        optarg != nullptr ? QString::fromLocal8Bit(optarg) : QString());
        }
        if (!options.outputFile.isEmpty() && !options.queue.isEmpty()) {
            throw UsageError("'--output' and '--printer' cannot be used together");
        }
        if (argc - optind > 1) {
            throw UsageError(QStringLiteral("extra operand '%1'")
                                 .arg(QString::fromLocal8Bit(argv[optind + 1]))
                                 .toStdString());
        }
        if (optind < argc) {
            options.directory = pathFromBytes(QByteArray(argv[optind]));
            if (options.directory.isEmpty()) {
                throw UsageError("the directory name is empty");
            }
        }
    } catch (const UsageError& error) {
        return {std::nullopt, usageFailure(error.what())};
    }
    return {options, 0};
}

}  // namespace ostrivel::cli
