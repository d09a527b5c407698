// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/temp_files.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace ostrivel::testing {

QStringList folderEntries(const QString& folder) {
    // System adds what QDir otherwise leaves out, such as fifos and broken links.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray fileContents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int pdfPageCount(const QByteArray& pdf) {
    // The lazy match takes the first /Count after the first /Type /Pages, across line breaks.
    static const QRegularExpression count(QStringLiteral("/Type\\s*/Pages\\b.*?/Count\\s*(\\d+)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 turns each byte into one character, so binary streams in the PDF cannot upset the
    // decoding.
    const QRegularExpressionMatch match = count.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList foldersOfSpoolFiles() {
    QStringList folders;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        // readlink writes no terminating zero, so the length goes along with the buffer. It fails
        // for a descriptor closed since the listing, which leaves the text empty and the entry
        // skipped.
        const ssize_t length =
            ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), target, sizeof target);
        const QString text = length > 0 ? QString::fromLocal8Bit(target, length) : QString();
        if (!text.startsWith(u'/')) {
            continue;  // a pipe, a socket
        }
        const QFileInfo file(text);
        // Linux appends " (deleted)" to the target of a file that has no name left; the part
        // before the last slash is still its folder.
        if (text.endsWith(QLatin1String(" (deleted)")) || file.fileName().startsWith(u'.') ||
            file.fileName().startsWith(QLatin1String("ostrivel-job-"))) {
            folders << file.absolutePath();
        }
    }
    folders.removeDuplicates();
    return folders;
}

}  // namespace ostrivel::testing
