#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace ostrivel {

// A new file that exists only until it is renamed into place: the destructor removes it unless
// moveTo() has succeeded. It is created with mode 0666 less the umask, as any new file would be.
class SpoolFile {
  public:
    // Creates a uniquely named file in `folder` whose name begins with `prefix`; nullptr and
    // `error` set (the system's reason) when that is not possible.
    static std::unique_ptr<SpoolFile> create(const QString& folder, const QString& prefix,
                                             QString& error);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    QFile& file() { return file_; }
    const QString& path() const { return path_; }

    // Writes everything out and closes the file; false with `error` set when data was lost.
    bool close(QString& error);
    // Closes the file and renames it to `target` (in the same folder, so the rename is atomic);
    // an existing target keeps its permissions. False with `error` set when that fails.
    bool moveTo(const QString& target, QString& error);

  private:
    explicit SpoolFile(int fd, const QString& path);

    QString path_;
    QFile file_;
    bool kept_ = false;
};

}  // namespace ostrivel
