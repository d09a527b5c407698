#include "engine/directory_block.h"

#include "engine/display_name.h"
#include "engine/page_geometry.h"
#include "engine/row_order.h"
#include "engine/scan.h"
#include "engine/text_format.h"

namespace ostrivel {

namespace {

// Where column `index` (from 0) of a line of `numColumns` starts: the pitch is 3.75 inches for
// two columns and 1.75 for four.
int columnStart(const PrintState& state, int index, int numColumns) {
    if (numColumns == 1) {
        return leftMargin(state);
    }
    const Extended& pitch =
        numColumns == 2 ? factors::kThreeAndThreeQuarters : factors::kOneAndThreeQuarters;
    return roundedColumnStart(state.pixelsX, index + 1, pitch);
}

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

// Drops the last character, never half of a surrogate pair.
void chopOneCharacter(QString& text) {
    const qsizetype size = text.size();
    if (size >= 2 && text.at(size - 1).isLowSurrogate() && text.at(size - 2).isHighSurrogate()) {
        text.chop(2);
    } else {
        text.chop(1);
    }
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
    const int numColumns = columnsRule();
    const ScanResult scan =
        scanDirectory(fileSystem_, path, settings_, host_.separators(), collator_, rows_);
    const OpenStatus status = statusShown(scan.status, path);
    // Only the chosen directory keeps the bare subtotal for a pattern that matches nothing:
    // below it, such a block would not say which directory it stands for.
    if (status == OpenStatus::NothingFound && level == ListingLevel::Top) {
        blockEnd(path, Counts{});
        return status;
    }

    state_.curX = leftMargin(state_);
    writer_.newPageIfAtBottom(path);
    device_.setBold(!settings_.directoriesOnly());
    device_.drawText(state_.curX, state_.curY, directoryPart(path.text));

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
        if (!printRows(path, numColumns)) {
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

// How many rows stand side by side: more than one only where the fields of a row are few enough.
// The settings are read once, so the whole block keeps the number it starts with.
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

// A reason takes a line of its own, as a row would, so the subtotal keeps its usual place.
void DirectoryBlock::printReasonLine(const SearchPath& path, const QString& text) {
    device_.setBold(false);
    state_.curY += state_.lineHeight;
    state_.curX = leftMargin(state_);
    writer_.newPageIfAtBottom(path);
    device_.drawText(state_.curX, state_.curY, text);
}

// False when the user cancelled before the last row.
bool DirectoryBlock::printRows(const SearchPath& path, int numColumns) {
    const QChar thousands = host_.separators().thousands;
    const int bottom = bottomLimit(state_);
    for (std::size_t r = 0; r < rows_.rows.size(); ++r) {
        host_.processMessages();
        if (state_.cancelled) {
            return false;
        }
        const int column = static_cast<int>(r % static_cast<std::size_t>(numColumns));
        if (column == 0) {
            state_.curY += state_.lineHeight;
        }
        if (state_.curY >= bottom) {
            device_.newPage();
            writer_.printPageHeading(path);
        }
        state_.curX = columnStart(state_, column, numColumns);
        printRow(rows_.rows[r], thousands);
    }
    return true;
}

// The fields are looked up for every row, so a box ticked or cleared during a pause shows from
// the next row on; the widths stay those measured when the job opened.
void DirectoryBlock::printRow(const FileRow& row, QChar thousands) {
    const int y = state_.curY;
    const int gap = state_.columnGap;
    if (settings_.shortNameOn()) {
        device_.drawText(state_.curX, y, displayName(row.shortName()));
        state_.curX += state_.shortNameWidth + gap;
    }
    if (settings_.longNameOn()) {
        QString longName = displayName(row.longName());
        while (!longName.isEmpty() && device_.textWidth(longName) > state_.longNameWidth) {
            chopOneCharacter(longName);
        }
        if (!longName.isEmpty()) {
            device_.drawText(state_.curX, y, longName);
        }
        state_.curX += state_.longNameWidth + gap;
    }
    if (settings_.sizeOn()) {
        const int start = state_.curX;
        const QString size =
            row.detailsRead() ? numberText(row.sizeBytes(), thousands) : QStringLiteral("?");
        device_.drawText(start + state_.sizeWidth - device_.textWidth(size), y, size);
        state_.curX = start + state_.sizeWidth + gap;
    }
    if (settings_.dateOn()) {
        const QString date = row.dateText();
        if (!date.isEmpty()) {
            device_.drawText(state_.curX, y, date);
        }
        state_.curX += state_.dateWidth + gap;
    }
    if (settings_.attributesOn()) {
        const QString letters = attributeLetters(row.attributes());
        if (!letters.isEmpty()) {
            device_.drawText(state_.curX, y, letters);
        }
    }
}

// The subtotal, and the directory's counts into the run's totals; a cancel seen here leaves out
// both.
void DirectoryBlock::blockEnd(const SearchPath& path, const Counts& counts) {
    host_.processMessages();
    if (state_.cancelled) {
        return;
    }
    state_.curY += state_.lineHeight;
    state_.curX = leftMargin(state_);
    writer_.newPageIfAtBottom(path);
    device_.setBold(!settings_.directoriesOnly());
    device_.drawText(state_.curX, state_.curY, countsText(counts, host_.separators().thousands));
    state_.curY += 2 * state_.lineHeight;
    device_.setBold(false);
    state_.totals += counts;
}

}  // namespace ostrivel
