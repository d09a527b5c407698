#pragma once

#include <QListWidget>

namespace ostrivel {

class BrowseSource;

// The directory list: the path of the current directory from the root down as open folders,
// then the current directory's subdirectories. A double-click or Enter on an entry makes it the
// current directory.
class DirectoryListBox : public QListWidget {
    Q_OBJECT

  public:
    DirectoryListBox(BrowseSource& source, QWidget* parent = nullptr);

    // The current directory: absolute, "/" for the root, no trailing "/" otherwise.
    QString directory() const { return directory_; }
    // Reads `path` and makes it the current directory; changed() follows when it differs from
    // the one before. Throws EngineError and leaves the list as it was when it cannot be read.
    void setDirectory(const QString& path);
    // Path of the entry in `row`.
    QString pathAt(int row) const;

  signals:
    void changed();
    // Opening an entry failed; the list stayed where it was.
    void openFailed(const QString& message);

  private:
    void openEntry(QListWidgetItem* item);
    void fill(const QString& path, const QStringList& subdirectories);

    BrowseSource& source_;
    QString directory_;
};

// `path` made absolute and clean: "/" for the root, no trailing "/" otherwise.
QString normalizedDirectory(const QString& path);

}  // namespace ostrivel
