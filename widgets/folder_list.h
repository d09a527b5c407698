// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/browse_list_view.h"

namespace ostrivel {

class BrowseSource;

// The directory list: the path of the current directory from the root down as open folders,
// then the current directory's subdirectories, read in the background. A double-click or Enter
// on an entry makes it the current directory; on the current directory itself, it asks for both
// lists to be read again.
class FolderList : public BrowseListView {
    Q_OBJECT

  public:
    FolderList(BrowseSource& source, QWidget* parent = nullptr);

    // The current directory: absolute, "/" for the root, no trailing "/" otherwise.
    QString directory() const { return contents().directory(); }
    // Opens `path` and makes it the current directory at once, its path shown and its
    // subdirectories following as they are read; changed() follows when it differs from the one
    // before. Throws EngineError and leaves the list as it was when it cannot be opened.
    void setDirectory(const QString& path);
    // Reads the current directory's subdirectories again, keeping the rows shown until the read
    // is complete. Throws EngineError when the directory cannot be opened any more.
    void refresh();

  signals:
    void changed();
    // Enter or a double-click on the current directory: the user asks for a fresh look.
    void refreshRequested();
    // Opening an entry failed; the list stayed where it was.
    void openFailed(const QString& message);
    // Reading the current directory stopped at an error; what was read until then stays.
    void readFailed(const QString& message);

  private:
    void openEntry(const QModelIndex& index);

    BrowseSource& source_;
};

// `path` made absolute and clean: "/" for the root, no trailing "/" otherwise.
QString normalizedDirectory(const QString& path);

}  // namespace ostrivel
