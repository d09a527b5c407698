/*
 * Lists the files of one directory whose names match the mask. Both setters end in refill(), which
 * opens the directory, stores the new pair and hands the reader and a filter to the contents
 * model. A failure while reading comes back through the model's signal.
 */
#include "widgets/file_list_box.h"

#include <algorithm>

#include "engine/path_text.h"
#include "engine/wildcard.h"
#include "widgets/browse_source.h"

namespace ostrivel {

FileListBox::FileListBox(BrowseSource& source, QWidget* parent)
    : BrowseListView(parent), source_(source) {
    connect(&contents(), &DirectoryContentsModel::failed, this, &FileListBox::readFailed);
}

void FileListBox::setDirectory(const QString& directory) {
    refill(directory, mask_);
}

void FileListBox::setMask(const QString& mask) {
    if (mask != mask_) {
        refill(directory_, mask);
    }
}

QStringList FileListBox::fileNames() const {
    QStringList names;
    names.reserve(contents().names().size());
    for (const QString& name : contents().names()) {
        names.append(displayPath(name));
    }
    return names;
}

void FileListBox::refill(const QString& directory, const QString& mask) {
    // Nothing matches an empty mask, so there is nothing to read.
    std::unique_ptr<DirectoryReader> reader =
        mask.isEmpty() || directory.isEmpty() ? nullptr : source_.open(directory);
    // Stored only after open() has succeeded: if it throws, both members still describe the rows
    // on view.
    directory_ = directory;
    mask_ = mask;
    // The patterns are split once, not for each of a million names.
    contents().start(
        directory, {}, std::move(reader), [patterns = mask.split(u';')](const BrowseEntry& entry) {
            // "*.txt;*.md" becomes two patterns, and one match is enough; spaces around ";" stay
            // part of a pattern.
            return !entry.isDirectory &&
                   std::any_of(patterns.begin(), patterns.end(), [&](const QString& pattern) {
                       return wildcardMatch(pattern, entry.name);
                   });
        });
}

}  // namespace ostrivel
