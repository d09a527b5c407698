// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <memory>

namespace ostrivel {

class ReplacedFile;

// A new file that exists only until it is moved into place. Where the file system allows it, the
// file has no name at all until then (O_TMPFILE): nobody sees it in its folder, a listing of that
// folder does not list it, and it vanishes with the process however that ends, even by SIGKILL.
// Elsewhere it is a hidden file with a unique name that the destructor removes. Either way it is
// created with mode 0666 less the umask, as any new file would be.
class SpoolFile {
  public:
    // How many bytes a named file's name has after its prefix.
    static constexpr int kNameSuffixBytes = 8;

    // The folder for temporary files: $TMPDIR as it is set (even when it does not exist, so that
    // a message can name it), else /tmp.
    static QString temporaryFolder();

    // Creates the file in `folder`; a named one's name begins with `prefix`. nullptr and `error`
    // set (the system's reason) when that is not possible.
    static std::unique_ptr<SpoolFile> create(const QString& folder, const QString& prefix,
                                             QString& error);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Open for reading and writing.
    QFile& file() { return file_; }
    // The file's name; empty while it has none.
    const QString& path() const { return path_; }

    // Why a write to the file failed, in the system's words; empty when none did.
    QString writeError();
    // Writes everything out to the disk; false with `error` set when data was lost.
    bool flush(QString& error);
    // Flushes the file and puts it in place as `target`, in the folder it was created in, so the
    // move is atomic. Where it takes the place of `replaced`, the regular file that was at
    // `target` when the job began, the new file keeps what that one has (see KeptAttributes),
    // and the move is made only while `target` still names it. False with `error` set when that
    // fails, and the file is then still only the spool file.
    bool moveTo(const QString& target, QString& error, const ReplacedFile* replaced = nullptr);

  private:
    SpoolFile(int fd, QString folder, QString prefix, QString path);
    bool giveName(QString& error);

    QString folder_;
    QString prefix_;
    QString path_;
    QFile file_;
    bool kept_ = false;
};

}  // namespace ostrivel
