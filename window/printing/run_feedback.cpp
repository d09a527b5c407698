// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/run_feedback.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "engine/listing/text_format.h"

namespace ostrivel {

namespace {

// The messages' plural form follows the count; the count itself is written with the separators
// of the listing's locale, as the printout writes it.
QString counted(const char* text, qint64 count, QChar thousands) {
    // translate() takes the plural count as an int, so a larger count is capped, not narrowed:
    // 3,000,000,000 would wrap to a negative number, while the cap keeps a large plural. The text
    // still shows the full count.
    const int form = static_cast<int>(std::min<qint64>(count, std::numeric_limits<int>::max()));
    // The messages mark the number with %1, not Qt's %n, so translate() picks only the plural form
    // and the number goes in here. A %2 in the message stays open for the caller's own arg().
    return QCoreApplication::translate("ostrivel::RunFeedback", text, nullptr, form)
        .arg(numberText(count, thousands));
}

QString withUnread(QString text, UnreadCounts unread, QChar thousands) {
    // Each call wraps the text built so far, so clauses add up in call order. Both values go into
    // one arg() call: with two chained calls, a file name containing "%2" would be taken for a
    // marker.
    const auto joined = [&text](const QString& clause) {
        text = QCoreApplication::translate("ostrivel::RunFeedback", "%1; %2",
                                           "how a run ended; what it could not read")
                   .arg(text, clause);
    };
    // Folders come before files, and a zero count adds no clause: 2 folders and 5 files give "...;
    // 2 folders could not be read; the details of 5 files could not be read".
    if (unread.folders > 0) {
        joined(
            counted(QT_TRANSLATE_N_NOOP("ostrivel::RunFeedback", "%1 folder(s) could not be read"),
                    unread.folders, thousands));
    }
    if (unread.files > 0) {
        joined(counted(QT_TRANSLATE_N_NOOP("ostrivel::RunFeedback",
                                           "the details of %1 file(s) could not be read"),
                       unread.files, thousands));
    }
    return text;
}

}  // namespace

UnreadCounts countUnread(const std::vector<UnreadableDirectory>& unreadable) {
    UnreadCounts counts;
    for (const UnreadableDirectory& u : unreadable) {
        // An entry with no file count stands for one folder that could not be listed; otherwise it
        // adds its files and no folder. Entries of 0, 3, 0 and 4 files give 2 folders and 7 files.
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
    switch (end) {
        case RunEnd::PrintedToFile:
            return withUnread(
                counted(QT_TRANSLATE_N_NOOP("ostrivel::RunFeedback", "Printed %1 page(s) to %2"),
                        pages, thousands)
                    .arg(destination),
                unread, thousands);
        case RunEnd::SentToQueue:
            return withUnread(
                counted(QT_TRANSLATE_N_NOOP("ostrivel::RunFeedback", "Sent %1 page(s) to %2"),
                        pages, thousands)
                    .arg(destination),
                unread, thousands);
        // A canceled run reports neither pages, destination nor unread counts, even when they are
        // passed in.
        case RunEnd::Canceled:
            break;
    }
    return QCoreApplication::translate("ostrivel::RunFeedback", "Printing canceled");
}

QString exportFeedback(std::optional<qint64> files, const QString& destination, QChar thousands,
                       UnreadCounts unread) {
    // Only an empty optional means canceled; a count of 0 is still reported as an export.
    if (!files) {
        return QCoreApplication::translate("ostrivel::RunFeedback", "Export canceled");
    }
    return withUnread(
        counted(QT_TRANSLATE_N_NOOP("ostrivel::RunFeedback", "Exported %1 file(s) to %2"), *files,
                thousands)
            .arg(destination),
        unread, thousands);
}

}  // namespace ostrivel
