// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/file_list.h"

#include <algorithm>
#include <climits>

#include "engine/text/path_text.h"
#include "engine/text/wildcard.h"
#include "widgets/browse_source.h"

namespace ostrivel {

namespace {

// The files whose names match one of `mask`'s patterns; the patterns are split once, not for
// each of a million names.
DirectoryContentsModel::Filter filesMatching(const QString& mask) {
    return [patterns = mask.split(u';')](const BrowseEntry& entry) {
        return !entry.isDirectory &&
               std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
                   return wildcardMatch(pattern, entry.name);
               });
    };
}

}  // namespace

FileList::FileList(BrowseSource& source, QWidget* parent)
    : BrowseListView(parent), source_(source) {
    setReadingNote([](qint64 count, const QString& number) {
        return tr("Reading… %1 file(s)", "%1 is the count so far",
                  static_cast<int>(std::min<qint64>(count, INT_MAX)))
            .arg(number);
    });
    connect(&contents(), &DirectoryContentsModel::failed, this, &FileList::readFailed);
}

void FileList::setDirectory(const QString& directory) {
    refill(directory, mask_);
}

void FileList::setMask(const QString& mask) {
    if (mask != mask_) {
        refill(directory_, mask);
    }
}

void FileList::refill(const QString& directory, const QString& mask) {
    // Nothing matches an empty mask, so there is nothing to read.
    std::unique_ptr<DirectoryReader> reader =
        mask.isEmpty() || directory.isEmpty() ? nullptr : source_.open(directory);
    directory_ = directory;
    mask_ = mask;
    contents().start(directory, {}, std::move(reader), filesMatching(mask));
}

void FileList::refresh() {
    if (mask_.isEmpty() || directory_.isEmpty()) {
        return;
    }
    contents().refresh(source_.open(directory_), filesMatching(mask_));
}

}  // namespace ostrivel
