// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/run_feedback.h"

#include "engine/text_format.h"

namespace ostrivel {

namespace {

// Words the status bar's closing sentence for a print run or an export, working only from its
// arguments. countUnread reduces a list of unreadable directories to two totals, which runFeedback
// and exportFeedback accept as their last argument. Both put the outcome first and append the
// unread clauses, which are empty when both totals are zero. A canceled run gets its short
// sentence alone, without counts.
QString counted(qint64 count, QChar thousands, const char* one, const char* many) {
    return numberText(count, thousands) + u' ' + QString::fromLatin1(count == 1 ? one : many);
}

QString unreadText(UnreadCounts unread, QChar thousands) {
    QString text;
    if (unread.folders > 0) {
        text += QStringLiteral("; %1 could not be read")
                    .arg(counted(unread.folders, thousands, "folder", "folders"));
    }
    if (unread.files > 0) {
        text += QStringLiteral("; the details of %1 could not be read")
                    .arg(counted(unread.files, thousands, "file", "files"));
    }
    return text;
}

}  // namespace

UnreadCounts countUnread(const std::vector<UnreadableDirectory>& unreadable) {
    UnreadCounts counts;
    for (const UnreadableDirectory& u : unreadable) {
        // An entry with no file count stands for a folder that could not be listed. Entries with
        // 0, 3 and 2 files give 1 folder and 5 files.
        if (u.files == 0) {
            ++counts.folders;
        } else {
            counts.files += u.files;
        }
    }
    return counts;
}

QString runFeedback(RunEnd end, int pages, const QString& destination, QChar thousands,
                    UnreadCounts unread) {
    const QString count = counted(pages, thousands, "page", "pages");
    switch (end) {
        case RunEnd::PrintedToFile:
            return QStringLiteral("Printed %1 to %2").arg(count, destination) +
                   unreadText(unread, thousands);
        case RunEnd::SentToQueue:
            return QStringLiteral("Sent %1 to %2").arg(count, destination) +
                   unreadText(unread, thousands);
        case RunEnd::Canceled:
            break;
    }
    return QStringLiteral("Printing canceled");
}

QString exportFeedback(std::optional<qint64> files, const QString& destination, QChar thousands,
                       UnreadCounts unread) {
    // Only an empty optional means canceled; a value of 0 is a completed export and reads
    // "Exported 0 files".
    if (!files) {
        return QStringLiteral("Export canceled");
    }
    return QStringLiteral("Exported %1 to %2")
               .arg(counted(*files, thousands, "file", "files"), destination) +
           unreadText(unread, thousands);
}

}  // namespace ostrivel
