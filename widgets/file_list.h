// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/browse_list_view.h"

namespace ostrivel {

class BrowseSource;

// The file list: a preview of the files of one directory that match any of the ";"-separated
// patterns of its mask, hidden files included, no directories, read in the background.
// Selecting a file does nothing.
class FileList : public BrowseListView {
    Q_OBJECT

  public:
    FileList(BrowseSource& source, QWidget* parent = nullptr);

    QString directory() const { return directory_; }
    QString mask() const { return mask_; }
    // Moves to `directory` and lists it anew with the mask unchanged. Throws EngineError and
    // keeps the list when the directory cannot be opened.
    void setDirectory(const QString& directory);
    // Lists the directory anew with `mask`, unless it equals the mask held (case-sensitive).
    void setMask(const QString& mask);
    // Reads the directory again, keeping the rows shown until the read is complete. Throws
    // EngineError when the directory cannot be opened any more.
    void refresh();

  signals:
    // Reading the directory stopped at an error; the files read until then stay listed.
    void readFailed(const QString& message);

  private:
    void refill(const QString& directory, const QString& mask);

    BrowseSource& source_;
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
};

}  // namespace ostrivel
