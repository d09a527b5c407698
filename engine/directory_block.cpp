#include "engine/directory_block.h"

#include "engine/column_layout.h"
#include "engine/display_name.h"
#include "engine/page_geometry.h"
#include "engine/row_layout.h"
#include "engine/row_order.h"
#include "engine/scan.h"
#include "engine/text_format.h"

namespace ostrivel {

namespace {

QString attributeLetters(quint32 bits) {
    QString letters;
    if ((bits & kReadOnly) != 0) {
        letters += u'R';
    }
    if ((bits & kHidden) != 0) {
        letters += u'H';
    }
    if ((bits & kSystem) != 0) {
        letters += u'S';
    }
    if ((bits & kArchive) != 0) {
        letters += u'A';
    }
    return letters;
}

int asked(Columns columns) {
    switch (columns) {
        case Columns::One:
            return 1;
        case Columns::Two:
            return 2;
        case Columns::Four:
            return 4;
    }
    return 1;
}

}  // namespace

DirectoryBlock::DirectoryBlock(const ListingSettings& settings, Host& host, FileSystem& fileSystem,
                               PageWriter& writer)
    : settings_(settings),
      host_(host),
      fileSystem_(fileSystem),
      writer_(writer),
      state_(writer.state()),
      device_(writer.device()),
      collator_(Collator::forSystemLocale()) {}

OpenStatus DirectoryBlock::list(const SearchPath& path, ListingLevel level,
                                std::vector<UnreadableDirectory>& unreadable) {
    const int askedColumns = columnsRule();
    const ScanResult scan =
        scanDirectory(fileSystem_, path, settings_, host_.separators(), collator_, rows_);
    const OpenStatus status = statusShown(scan.status, path);
    // Only the chosen directory keeps the bare subtotal for a pattern that matches nothing:
    // below it, such a block would not say which directory it stands for.
    if (status == OpenStatus::NothingFound && level == ListingLevel::Top) {
        blockEnd(path, Counts{});
        return status;
    }

    // The directory line never ends a page: it goes to the next with the line that follows it.
    const QString directory = directoryPart(path.text);
    const bool bold = !settings_.directoriesOnly();
    const auto lines = static_cast<int>(writer_.linesOf(directory, bold).size());
    writer_.newPageIfBelow(path, state_.curY + lines * state_.lineHeight);
    device_.markDirectory(directory, state_.curY);
    writer_.printLine(path, directory, bold);

    if (status == OpenStatus::Unreadable) {
        unreadable.push_back({directoryPart(path.text), scan.reason});
        printReasonLine(path, QStringLiteral("Cannot read this directory: ") + scan.reason);
        blockEnd(path, Counts{});
        return status;
    }
    if (status == OpenStatus::NothingFound) {
        blockEnd(path, Counts{});
        return status;
    }
    if (!settings_.directoriesOnly()) {
        orderRows(rows_, settings_.sortOrder());
        device_.setBold(false);
        FieldWidths widths = FieldWidths::measured(state_);
        const int numColumns = columnsThatFit(askedColumns, widths);
        if (numColumns == 1) {
            widths = FieldWidths::measured(state_);
        }
        if (!printRows(path, numColumns, widths)) {
            return status;
        }
    }
    printWhatWasNotRead(path, scan, unreadable);
    blockEnd(path, rows_.counts);
    return status;
}

// A directory that is not there is a directory that cannot be read, unless it is a directory
// the pattern names below the one in hand ("docs/*.txt"): then nothing there matches.
OpenStatus DirectoryBlock::statusShown(OpenStatus scanned, const SearchPath& path) {
    if (scanned != OpenStatus::Missing) {
        return scanned;
    }
    return path.userPattern.contains(u'/') ? OpenStatus::NothingFound : OpenStatus::Unreadable;
}

// Files without their details, and a directory read only in part, say so under what could be
// listed, rather than pass what was lost over in silence.
void DirectoryBlock::printWhatWasNotRead(const SearchPath& path, const ScanResult& scan,
                                         std::vector<UnreadableDirectory>& unreadable) {
    if (scan.unread.files > 0) {
        unreadable.push_back({directoryPart(path.text), scan.unread.reason, scan.unread.files});
        printReasonLine(path, QStringLiteral("Cannot read the details of ") +
                                  numberText(scan.unread.files, host_.separators().thousands) +
                                  QStringLiteral(" files: ") + scan.unread.reason);
    }
    if (!scan.reason.isEmpty()) {
        unreadable.push_back({directoryPart(path.text), scan.reason});
        printReasonLine(path,
                        QStringLiteral("Cannot read the rest of this directory: ") + scan.reason);
    }
}

// How many rows stand side by side: more than one only where the fields of a row are few enough
// and fit between one column and the next. The settings are read once, so the whole block keeps
// the number it starts with.
int DirectoryBlock::columnsRule() const {
    const int k = (settings_.sizeOn() ? 1 : 0) + (settings_.dateOn() ? 1 : 0) +
                  (settings_.attributesOn() ? 1 : 0);
    int numColumns = asked(settings_.columns());
    if (numColumns > 1 && settings_.longNameOn()) {
        numColumns = 1;
    }
    if (numColumns == 2 && (k == 0 || k == 3)) {
        numColumns = 1;
    }
    if (numColumns == 4 && k > 0) {
        numColumns = 1;
    }
    return numColumns;
}

// Of the columns asked for, those that hold every row's fields whole between one column and the
// next: the widths grow to the widest of the block's own texts, and `widths` is left at them.
int DirectoryBlock::columnsThatFit(int asked, FieldWidths& widths) {
    if (asked == 1) {
        return 1;
    }
    const QChar thousands = host_.separators().thousands;
    for (const FileRow& row : rows_.rows) {
        widths.widenTo(rowTexts(row, thousands), device_);
    }
    return ostrivel::columnsThatFit(state_, asked, TickedFields::of(settings_), widths);
}

// A reason takes a line of its own, as a row would, so the subtotal keeps its usual place.
void DirectoryBlock::printReasonLine(const SearchPath& path, const QString& text) {
    state_.curY += state_.lineHeight;
    writer_.newPageIfAtBottom(path);
    writer_.printLine(path, text, false);
}

// False when the user cancelled before the last row. A row that takes more than one line has
// them all on one page, and the next line of rows starts below the longest row of the line.
bool DirectoryBlock::printRows(const SearchPath& path, int numColumns, const FieldWidths& widths) {
    const QChar thousands = host_.separators().thousands;
    int extraLines = 0;  // below the current line of rows, taken by its rows' further lines
    for (std::size_t r = 0; r < rows_.rows.size(); ++r) {
        host_.processMessages();
        if (state_.cancelled) {
            return false;
        }
        const int column = static_cast<int>(r % static_cast<std::size_t>(numColumns));
        const RowPlacement placement = layOutRow(rowTexts(rows_.rows[r], thousands), state_, widths,
                                                 columnStart(state_, column, numColumns),
                                                 columnEnd(state_, column, numColumns), device_);
        if (column == 0) {
            state_.curY += (1 + extraLines) * state_.lineHeight;
            extraLines = 0;
            writer_.newPageIfBelow(path, state_.curY + (placement.lines - 1) * state_.lineHeight);
        }
        extraLines = std::max(extraLines, placement.lines - 1);
        for (const PlacedText& text : placement.texts) {
            device_.drawText(text.x, state_.curY + text.line * state_.lineHeight, text.text);
        }
        state_.curX = placement.next;
    }
    state_.curY += extraLines * state_.lineHeight;
    return true;
}

// The fields are looked up for every row, so a box ticked or cleared during a pause shows from
// the next row on; the widths stay those measured when the job opened.
RowTexts DirectoryBlock::rowTexts(const FileRow& row, QChar thousands) const {
    RowTexts texts;
    if (settings_.shortNameOn()) {
        texts.shortName = displayName(row.shortName());
    }
    if (settings_.longNameOn()) {
        texts.longName = displayName(row.longName());
    }
    if (settings_.sizeOn()) {
        texts.size =
            row.detailsRead() ? numberText(row.sizeBytes(), thousands) : QStringLiteral("?");
    }
    if (settings_.dateOn()) {
        texts.date = row.dateText();
    }
    if (settings_.attributesOn()) {
        texts.attributes = attributeLetters(row.attributes());
    }
    return texts;
}

// The subtotal, and the directory's counts into the run's totals; a cancel seen here leaves out
// both.
void DirectoryBlock::blockEnd(const SearchPath& path, const Counts& counts) {
    host_.processMessages();
    if (state_.cancelled) {
        return;
    }
    state_.curY += state_.lineHeight;
    writer_.newPageIfAtBottom(path);
    writer_.printLine(path, countsText(counts, host_.separators().thousands),
                      !settings_.directoriesOnly());
    state_.curY += 2 * state_.lineHeight;
    device_.setBold(false);
    state_.totals += counts;
}

}  // namespace ostrivel
