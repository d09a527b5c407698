// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <memory>

#include "print/common/hand_over_control.h"
#include "print/file/replaced_file.h"

namespace ostrivel {

// Where a file destination's finished PDF goes, as found when the job opens. A regular file is
// held open from then on and replaced atomically by a new one that keeps what it has, as long as
// its name still leads to it (see ReplacedFile). Anything else
// that is already there (a character device, a FIFO, a socket, a terminal, standard output as
// "-"), a regular file with more than one hard link, and a writable file in a folder that cannot
// take a new file in its place (a read-only folder, another's file in a sticky one) is written in
// place, never replaced, so the device stays a device and the links stay one file. Symbolic
// links are followed to their end; the file they lead to is the target.
//
// A file is either the old one or the whole new listing, never a mix: a regular file written in
// place is written only once the listing is complete, with its room reserved first, and once
// begun that write is finished, whatever cancel comes meanwhile.
class OutputTarget {
  public:
    enum class Kind {
        NewFile,         // nothing there yet: the job's file takes the name
        ReplacedFile,    // a regular file with one link: the job's file takes its place
        InPlace,         // written over as it is
        StandardOutput,  // "-": written to file descriptor 1
    };

    // Throws PrintError("cannot write 'NAME'", reason) when the name cannot take a PDF: a folder,
    // a chain of links that loops, no permission to write, a new name longer than its folder's
    // file system allows.
    static OutputTarget find(const QString& fileName);

    Kind kind() const { return kind_; }
    // The file that a new or replaced file gets as its name, every link resolved; for an in-place
    // target the name as given.
    const QString& path() const { return path_; }
    // The name as the user gave it, for messages.
    const QString& givenName() const { return givenName_; }
    bool isReplaced() const { return kind_ == Kind::NewFile || kind_ == Kind::ReplacedFile; }
    // The file a ReplacedFile target replaces, held since find(); null for the other kinds.
    const ReplacedFile* replaced() const { return replaced_.get(); }
    // The folder of `path()`, where the job's file must lie for its move into place to be atomic.
    QString folder() const;
    // The start of the hidden temporary file's name beside a replaced file: a dot, the file's
    // name, a dot, cut short where needed so that the name with `suffixBytes` more bytes still
    // fits the folder's limit.
    QString temporaryPrefix(int suffixBytes) const;

    // Writes all of `pdf` to an in-place target, waiting as long as a FIFO has no reader or a
    // pipe is full, but no longer than the control's cancel. A regular file, once its write has
    // begun, is written to its end: the cancel is then not asked. Throws PrintError("Cannot
    // write 'NAME'", the system's reason), ReaderGone when the reader of a pipe, FIFO or socket
    // has gone, or PrintCanceled.
    void writeInPlace(QFile& pdf, const HandOverControl& control) const;

  private:
    OutputTarget(Kind kind, QString path, QString givenName,
                 std::unique_ptr<ReplacedFile> replaced = {});
    [[noreturn]] void fail(int error) const;
    void copyTo(int fd, QFile& pdf, const HandOverControl* control) const;

    Kind kind_;
    QString path_;
    QString givenName_;
    std::unique_ptr<ReplacedFile> replaced_;
};

}  // namespace ostrivel
