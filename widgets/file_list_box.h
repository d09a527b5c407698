#pragma once

#include <QListWidget>

namespace ostrivel {

class BrowseSource;

// The file list: a preview of the files of one directory that match any of the ";"-separated
// patterns of its mask, hidden files included, no directories. Selecting a file does nothing.
class FileListBox : public QListWidget {
    Q_OBJECT

  public:
    FileListBox(BrowseSource& source, QWidget* parent = nullptr);

    QString directory() const { return directory_; }
    QString mask() const { return mask_; }
    // Moves to `directory` and lists it anew with the mask unchanged. Throws EngineError and
    // keeps the list when the directory cannot be read.
    void setDirectory(const QString& directory);
    // Lists the directory anew with `mask`, unless it equals the mask held (case-sensitive).
    void setMask(const QString& mask);
    QStringList fileNames() const;

  private:
    void refill(const QString& directory, const QString& mask);

    BrowseSource& source_;
    QString directory_;
    QString mask_ = QStringLiteral("*.*");
};

// True when `name` matches any of the ";"-separated patterns of `mask`.
bool matchesMask(const QString& mask, const QString& name);

}  // namespace ostrivel
