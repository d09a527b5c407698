#include "widgets/file_list_box.h"

#include "engine/path_text.h"
#include "engine/wildcard.h"
#include "widgets/browse_source.h"

namespace ostrivel {

bool matchesMask(const QString& mask, const QString& name) {
    const QStringList patterns = mask.split(u';');
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const QString& pattern) { return wildcardMatch(pattern, name); });
}

FileListBox::FileListBox(BrowseSource& source, QWidget* parent)
    : QListWidget(parent), source_(source) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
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
    for (int row = 0; row < count(); ++row) {
        names.append(item(row)->text());
    }
    return names;
}

void FileListBox::refill(const QString& directory, const QString& mask) {
    // Nothing matches an empty mask, so there is nothing to read.
    const QStringList all =
        mask.isEmpty() || directory.isEmpty() ? QStringList() : source_.files(directory);
    directory_ = directory;
    mask_ = mask;
    clear();
    for (const QString& name : all) {
        if (matchesMask(mask, name)) {
            addItem(displayPath(name));
        }
    }
}

}  // namespace ostrivel
