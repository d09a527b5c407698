// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/folder_list.h"

#include <QDir>
#include <QStyle>

#include "engine/common/errors.h"
#include "engine/text/path_text.h"
#include "widgets/browse_source.h"

namespace ostrivel {

namespace {

// The chain of directories from the root down to `path`: "/", "/home", "/home/a".
QList<HeadRow> ancestry(const QString& path) {
    QList<HeadRow> chain{{QStringLiteral("/"), QStringLiteral("/"), 0}};
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += u'/' + part;
        // The size before the append is the new row's depth: for "/home/a", "/" has 0, "home" 1
        // and "a" 2.
        chain.append({displayPath(part), current, static_cast<int>(chain.size())});
    }
    return chain;
}

bool isFolder(const BrowseEntry& entry) {
    return entry.isDirectory;
}

}  // namespace

QString normalizedDirectory(const QString& path) {
    // "/home/a/../b/" becomes "/home/b". This works on the text alone and does not resolve
    // symbolic links.
    return QDir::cleanPath(QDir(path).absolutePath());
}

FolderList::FolderList(BrowseSource& source, QWidget* parent)
    : BrowseListView(parent), source_(source) {
    contents().setIcons(style()->standardIcon(QStyle::SP_DirOpenIcon),
                        style()->standardIcon(QStyle::SP_DirClosedIcon));
    connect(this, &QAbstractItemView::activated, this, &FolderList::openEntry);
    connect(&contents(), &DirectoryContentsModel::failed, this, &FolderList::readFailed);
}

void FolderList::setDirectory(const QString& path) {
    const QString target = normalizedDirectory(path);
    std::unique_ptr<DirectoryReader> reader = source_.open(target);  // may throw: list unchanged
    // Compared before start() is given the new directory, since directory() asks the model and not
    // a member here.
    const bool differs = target != directory();
    QList<HeadRow> chain = ancestry(target);
    // Taken before the chain is moved away, after which its size can no longer be relied on. The
    // chain's last row is the current directory.
    const auto current = static_cast<int>(chain.size()) - 1;
    contents().start(target, std::move(chain), std::move(reader), isFolder);
    setCurrentRow(current);
    if (differs) {
        emit changed();
    }
}

void FolderList::refresh() {
    // The directory is opened before the model is called, so an exception leaves the rows
    // untouched.
    contents().refresh(source_.open(directory()), isFolder);
}

void FolderList::openEntry(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    // The current directory is not reread here: the signal leaves that to its receiver, who can
    // refresh other lists too.
    if (index.data(DirectoryContentsModel::PathRole).toString() == directory()) {
        emit refreshRequested();
        return;
    }
    // This runs as a slot, and an exception must not pass through Qt's event handling, so each
    // failure is turned into a signal.
    try {
        setDirectory(index.data(DirectoryContentsModel::PathRole).toString());
    } catch (const EngineError& error) {
        emit openFailed(error.message());
    } catch (const std::exception& error) {
        emit openFailed(QString::fromLocal8Bit(error.what()));
    }
}

}  // namespace ostrivel
