// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/option_table.h"

#include <QCoreApplication>
#include <QPageSize>
#include <array>

namespace ostrivel::cli {

namespace {

// Turns the bit set of a ChoiceList into the five field flags. The bit numbers follow the places
// in the "fields" row's `values`, so a new or moved name there needs the same change here. Every
// flag is assigned, on or off, so a call replaces the whole selection and not just the fields
// named: "size,short" arrives as chosen = 0b00101 = 5, which turns shortName and size on and
// longName, date and attributes off, whatever they were before.
void setFields(CliOptions& options, const OptionValue& value) {
    const auto named = [&](int bit) { return (value.chosen & (1U << bit)) != 0; };
    options.shortName = named(0);
    options.longName = named(1);
    options.size = named(2);
    options.date = named(3);
    options.attributes = named(4);
}

// The rows that the parser, --help and --list-options share. Designated initialisers must keep the
// order of the struct's members, and a member left out takes its default: no `kind` means a flag,
// no `group` means General. A row whose `action` is not Set has no setter, so `action` has to be
// looked at before `set` is called. QT_TRANSLATE_NOOP only marks a text for the translators and
// leaves the source text in the row; helpPart looks the translation up when the help is written.
const std::array kOptions = {
    CommandLineOption{
        .longName = "pattern",
        .argumentName = "PATTERN",
        .kind = ArgumentKind::Path,
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "list the files whose names match PATTERN, ignoring\n"
                                  "  case ('*' any run of characters, '?' one\n"
                                  "  character); default '*.*', which matches every name"),
        .set = [](CliOptions& o, const OptionValue& v) { o.pattern = v.text; },
    },
    CommandLineOption{
        .longName = "fields",
        .argumentName = "LIST",
        .kind = ArgumentKind::ChoiceList,
        .values = "short,long,size,date,attr",
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "the fields of each row, comma-separated, from\n"
                                  "  short, long, size, date, attr (default: all five)"),
        .set = setFields,
    },
    CommandLineOption{
        .longName = "sort",
        .argumentName = "FIELD",
        .kind = ArgumentKind::Choice,
        .values = "short,long,ext,size,date",
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "order the rows by short (the default), long, ext,\n"
                                  "  size or date"),
        .set =
            [](CliOptions& o, const OptionValue& v) {
                // Runs parallel to `values` above: the setter gets the index of the word chosen,
                // not the word. "ext" is the third word, so it arrives as 2 and picks
                // SortField::Extension. Reordering one of the two lists without the other would
                // silently sort by the wrong field.
                static constexpr std::array kFields = {SortField::ShortName, SortField::LongName,
                                                       SortField::Extension, SortField::Size,
                                                       SortField::DateTime};
                // at() checks the index, so a word added to `values` without its entry here throws
                // std::out_of_range instead of reading past the array. A negative number would
                // throw too, as the cast makes it huge.
                o.sortField = kFields.at(static_cast<std::size_t>(v.number));
            },
    },
    CommandLineOption{
        .longName = "descending",
        .group = OptionGroup::Listing,
        .help =
            QT_TRANSLATE_NOOP("ostrivel::cli::Help", "order the rows from the last to the first"),
        .set = [](CliOptions& o, const OptionValue&) { o.sortOrder = SortOrder::Descending; },
    },
    CommandLineOption{
        .longName = "columns",
        .argumentName = "N",
        .kind = ArgumentKind::Choice,
        .values = "1,2,4",
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "print 1 (the default), 2 or 4 columns across the\n"
                                  "  page; long names, or every field at once, keep\n"
                                  "  one column (pages only)"),
        .set =
            [](CliOptions& o, const OptionValue& v) {
                // `number` is the index of the choice here and not the count of columns: "4"
                // arrives as 2 and gives Columns::Four.
                static constexpr std::array kCounts = {Columns::One, Columns::Two, Columns::Four};
                o.columns = kCounts.at(static_cast<std::size_t>(v.number));
            },
    },
    CommandLineOption{
        .longName = "font",
        .argumentName = "FAMILY",
        .kind = ArgumentKind::Text,
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "the printing font's family (default: Arial, or the\n"
                                  "  family of its metrics that fontconfig gives;\n"
                                  "  pages only)"),
        .set = [](CliOptions& o, const OptionValue& v) { o.font = v.text; },
    },
    CommandLineOption{
        .longName = "size",
        .argumentName = "POINTS",
        .kind = ArgumentKind::Number,
        .low = 8,
        .high = 12,
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "the font size, 8 to 12 (default 10; pages only)"),
        .set = [](CliOptions& o, const OptionValue& v) { o.fontSize = v.number; },
    },
    CommandLineOption{
        .longName = "no-subdirs",
        .group = OptionGroup::Listing,
        .help =
            QT_TRANSLATE_NOOP("ostrivel::cli::Help", "list DIRECTORY alone, not the tree below it"),
        .set = [](CliOptions& o, const OptionValue&) { o.includeSubdirectories = false; },
    },
    CommandLineOption{
        .longName = "dirs-only",
        .group = OptionGroup::Listing,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "list directories only: each gets its line and its\n"
                                  "  subtotal, but no file rows"),
        .set = [](CliOptions& o, const OptionValue&) { o.directoriesOnly = true; },
    },
    CommandLineOption{
        .longName = "output",
        .shortName = 'o',
        .argumentName = "FILE",
        .kind = ArgumentKind::Path,
        .emptyNoun = QT_TRANSLATE_NOOP("ostrivel::cli::Options", "output file name"),
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "write the listing to FILE (a PDF, or as --format\n"
                                  "  or FILE's extension says); FILE appears only once\n"
                                  "  the listing is complete (\"-\" writes to standard\n"
                                  "  output)"),
        .set = [](CliOptions& o, const OptionValue& v) { o.outputFile = v.text; },
    },
    CommandLineOption{
        .longName = "format",
        .argumentName = "FORMAT",
        .kind = ArgumentKind::Choice,
        .values = "pdf,text,csv,html,json",
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "pdf, text, csv, html or json (default: from the\n"
                                  "  extension of FILE: .pdf, .txt, .csv, .html, .htm,\n"
                                  "  .json; else pdf); without -o, a format other than\n"
                                  "  pdf goes to standard output"),
        .set =
            [](CliOptions& o, const OptionValue& v) {
                // In the order of `values`: "csv" arrives as 2 and gives ExportFormat::Csv. The
                // field is an optional, and the print command takes an empty one as Pdf.
                static constexpr std::array kFormats = {ExportFormat::Pdf, ExportFormat::Text,
                                                        ExportFormat::Csv, ExportFormat::Html,
                                                        ExportFormat::Json};
                // Pdf leads to a print job with pages and a font; each other format leads to an
                // export, for which the print command does not look up a font at all.
                o.format = kFormats.at(static_cast<std::size_t>(v.number));
            },
    },
    CommandLineOption{
        .longName = "printer",
        .shortName = 'P',
        .argumentName = "QUEUE",
        .kind = ArgumentKind::Text,
        .emptyNoun = QT_TRANSLATE_NOOP("ostrivel::cli::Options", "queue name"),
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "print on the CUPS queue QUEUE\n"
                                  "with neither -o nor -P, print on the default printer"),
        .set = [](CliOptions& o, const OptionValue& v) { o.queue = v.text; },
    },
    CommandLineOption{
        .longName = "resolution",
        .argumentName = "DPI",
        .kind = ArgumentKind::Number,
        .low = 72,
        .high = 4800,
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "the pages' resolution, 72 to 4800 (default 600;\n"
                                  "  pages only)"),
        .set = [](CliOptions& o, const OptionValue& v) { o.resolution = v.number; },
    },
    CommandLineOption{
        .longName = "paper",
        .argumentName = "SIZE",
        .kind = ArgumentKind::Choice,
        .values = "A3,A4,A5,B5,Letter,Legal,Executive,Tabloid",
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "A3, A4, A5, B5, Letter, Legal, Executive or Tabloid\n"
                                  "  (default: the queue's paper, or the locale's for a\n"
                                  "  file); the listing fits itself to the sheet (pages\n"
                                  "  only)"),
        .set =
            [](CliOptions& o, const OptionValue& v) {
                // In the order of `values`, eight of each: "Letter" arrives as 4 and gives
                // QPageSize::Letter.
                static constexpr std::array kPapers = {
                    QPageSize::A3,     QPageSize::A4,    QPageSize::A5,        QPageSize::B5,
                    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid};
                // Setting the optional matters as well as its value: jobOptions reports a paper as
                // asked for whenever one is set here, even if it equals the locale's paper that
                // would have been used without the option.
                o.paper = kPapers.at(static_cast<std::size_t>(v.number));
            },
    },
    CommandLineOption{
        .longName = "landscape",
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "turn the sheet, its long side across (pages only)"),
        .set = [](CliOptions& o, const OptionValue&) { o.landscape = true; },
    },
    CommandLineOption{
        .longName = "timeout",
        .argumentName = "SECONDS",
        .kind = ArgumentKind::Number,
        .low = 1,
        .high = 86400,
        .group = OptionGroup::Output,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "give up once the print server has kept the run\n"
                                  "  waiting SECONDS in all, or a folder on a share\n"
                                  "  SECONDS for one read, 1 to 86400 (default 30)"),
        .set = [](CliOptions& o, const OptionValue& v) { o.serverTimeout = v.number; },
    },
    CommandLineOption{
        .longName = "jobs",
        .shortName = 'j',
        .argumentName = "N",
        .kind = ArgumentKind::Number,
        .low = 1,
        .high = 256,
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help",
                                  "read directories on N threads ahead of the listing,\n"
                                  "  1 to 256 (default: 16 on network shares and FUSE,\n"
                                  "  4 on a cold local disk, 1 on a warm one); 1 reads\n"
                                  "  them one after another"),
        .set = [](CliOptions& o, const OptionValue& v) { o.jobs = ReaderCount::jobs(v.number); },
    },
    CommandLineOption{
        .longName = "help",
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help", "display this help and exit"),
        .action = OptionAction::Help,
    },
    CommandLineOption{
        .longName = "version",
        .help = QT_TRANSLATE_NOOP("ostrivel::cli::Help", "output version information and exit"),
        .action = OptionAction::Version,
    },
    CommandLineOption{
        .longName = "list-options",
        .group = OptionGroup::Hidden,
        .action = OptionAction::ListOptions,
    },
};

// The texts of --help around the options, each translated whole, so that a translation can
// break its lines where its words need.
constexpr const char* kHelpHead = QT_TRANSLATE_NOOP(
    "ostrivel::cli::Help",
    "Usage: ostrivel-print [OPTION]... [DIRECTORY]\n"
    "Print the listing of DIRECTORY (the current directory by default) and of every\n"
    "directory below it, as the Ostrivel window's Print command prints it: a heading\n"
    "on each page, a bold line and a subtotal for each directory, the file rows in\n"
    "between, and a grand total at the end. The same listing can be written as\n"
    "text, CSV, HTML or JSON instead (--format).\n");

// Starts with an empty line because the last option's entry ends with a single newline. The exit
// statuses are written out by hand, so they have to be kept in step with the kExit constants that
// the print command returns.
constexpr const char* kHelpTail = QT_TRANSLATE_NOOP(
    "ostrivel::cli::Help",
    "\n"
    "Ctrl+C (SIGINT) or SIGTERM cancels a run: nothing reaches the printer and no\n"
    "output file is left behind.\n"
    "\n"
    "Exit status:\n"
    "  0    the listing was printed\n"
    "  1    a wrong option or directory, or the listing could not be printed\n"
    "  2    the listing was printed, but some directories or files could not be\n"
    "       read (the printout shows why for each)\n"
    "  130  the run was cancelled\n"
    "  141  the reader of the output went away before its end (SIGPIPE)\n");

// A text of --help in the user's language, as the terminal takes it.
std::string helpPart(const char* text) {
    // The lookup goes by context and source text together, so a text passed here must have been
    // marked with this same context. Where no translation is found, translate() gives back the
    // source text, and the help comes out in English.
    return QCoreApplication::translate("ostrivel::cli::Help", text).toLocal8Bit().toStdString();
}

// Where the descriptions of --help start.
constexpr std::size_t kHelpColumn = 27;

// Builds the left column of a --help entry, such as "  -o, --output=FILE" or "
// --pattern=PATTERN". The six spaces used without a short form are as wide as "  -o, ", so the
// long names line up under each other.
std::string optionForm(const CommandLineOption& option) {
    // The first literal has to be a std::string: adding a char to a bare literal would move the
    // pointer instead of joining text.
    std::string form =
        option.shortName != '\0' ? std::string("  -") + option.shortName + ", " : "      ";
    form += std::string("--") + option.longName;
    // A flag has no argument name, and a null pointer must not be appended to a std::string.
    if (option.argumentName != nullptr) {
        form += std::string("=") + option.argumentName;
    }
    return form;
}

// Sets an option's form and its description side by side. The 2 in the test keeps at least two
// spaces between them, so 25 characters is the longest form that shares its line with the
// description. "  -o, --output=FILE" has 19 and gets 8 spaces to reach column 27; a form of 26
// would push its description to the next line, indented by 27.
std::string helpEntry(const CommandLineOption& option) {
    std::string entry = optionForm(option);
    // A form too long for its column gets its description on the next line, as GNU programs do.
    entry += entry.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - entry.size(), ' ')
                                             : '\n' + std::string(kHelpColumn, ' ');
    // Every further line of the description is moved right by the same 27 spaces, on top of the
    // indentation the text has itself. A help text, or its translation, should therefore not end
    // with a newline: that would leave a line of spaces, since the closing newline is added below.
    for (const char c : helpPart(option.help)) {
        entry += c;
        if (c == '\n') {
            entry += std::string(kHelpColumn, ' ');
        }
    }
    return entry + '\n';
}

// Returns the marked source text and not its translation, so the caller has to pass it through
// helpPart. General gets no heading; its options follow an empty line only.
const char* groupHeading(OptionGroup group) {
    // There is no default label, so that a compiler can warn when a new group is not handled here.
    switch (group) {
        case OptionGroup::Listing:
            return QT_TRANSLATE_NOOP("ostrivel::cli::Help", "Listing:\n");
        case OptionGroup::Output:
            return QT_TRANSLATE_NOOP("ostrivel::cli::Help", "Output:\n");
        case OptionGroup::General:
        case OptionGroup::Hidden:
            break;
    }
    // An empty string and not nullptr, because helpText reads the first character without a null
    // check.
    return "";
}

// These names are read by scripts, so they stay untranslated, unlike the headings above. Hidden
// would come out as "general", but optionListing skips hidden options before it asks.
const char* groupName(OptionGroup group) {
    switch (group) {
        case OptionGroup::Listing:
            return "listing";
        case OptionGroup::Output:
            return "output";
        case OptionGroup::General:
        case OptionGroup::Hidden:
            break;
    }
    return "general";
}

// Describes the argument for --list-options from the same fields that give the value checks their
// limits: --columns gives "choice:1,2,4", --size gives "number:8..12" and a flag gives an empty
// text. A row of kind Choice or ChoiceList must have `values` set, since the pointer is appended
// unchecked.
std::string argumentTakes(const CommandLineOption& option) {
    switch (option.kind) {
        case ArgumentKind::None:
            return "";
        case ArgumentKind::Text:
            return "text";
        case ArgumentKind::Path:
            return "path";
        case ArgumentKind::Choice:
            return std::string("choice:") + option.values;
        case ArgumentKind::ChoiceList:
            return std::string("list:") + option.values;
        case ArgumentKind::Number:
            return "number:" + std::to_string(option.low) + ".." + std::to_string(option.high);
    }
    return "";
}

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it and the pointers in its rows.
std::span<const CommandLineOption> optionTable() {
    return kOptions;
}

// Joins the head, the groups and the tail. The table is walked once for each group, so the rows of
// a group need not stand together, and within a group they appear in table order.
std::string helpText() {
    std::string text = helpPart(kHelpHead);
    // Hidden is left out of this list on purpose: that alone keeps --list-options out of the help,
    // and its row has no help text to show. A new group has to be added here, or its options will
    // not appear.
    for (const OptionGroup group :
         {OptionGroup::Listing, OptionGroup::Output, OptionGroup::General}) {
        text += '\n';
        const char* heading = groupHeading(group);
        // An empty heading is not sent through translation but adds nothing.
        text += *heading != '\0' ? helpPart(heading) : std::string();
        for (const CommandLineOption& option : kOptions) {
            if (option.group == group) {
                text += helpEntry(option);
            }
        }
    }
    return text + helpPart(kHelpTail);
}

// Each line has four tabs even where fields are empty, so a script can pick a field by its
// position. --output gives "--output", "-o", "FILE", "path" and "output"; --landscape gives its
// name, three empty fields and "output". Nothing here is translated, so the result does not change
// with the user's language.
std::string optionListing() {
    std::string listing;
    for (const CommandLineOption& option : kOptions) {
        // Has to leave out the same options as helpText, which does so by not naming the Hidden
        // group.
        if (option.group == OptionGroup::Hidden) {
            continue;
        }
        listing += std::string("--") + option.longName + '\t';
        if (option.shortName != '\0') {
            listing += std::string("-") + option.shortName;
        }
        listing += '\t';
        // The null name of a flag becomes an empty field, as a null pointer cannot be appended.
        listing += option.argumentName != nullptr ? option.argumentName : "";
        listing += '\t' + argumentTakes(option) + '\t' + groupName(option.group) + '\n';
    }
    return listing;
}

}  // namespace ostrivel::cli
