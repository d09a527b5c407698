// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>
#include <optional>
#include <vector>

#include "engine/listing/directory_block.h"

namespace ostrivel {

// How a print run ended, for the status bar's closing word.
enum class RunEnd {
    PrintedToFile,  // the PDF is in place under the chosen file name
    SentToQueue,    // the printing system took the job
    Canceled,
};

// What a run could not read: folders it could not list, and files it listed without their
// details.
struct UnreadCounts {
    qint64 folders = 0;
    qint64 files = 0;
};
UnreadCounts countUnread(const std::vector<UnreadableDirectory>& unreadable);

// What the status bar says for a few seconds after a run: "Printed 2,405 pages to
// projects.pdf", "Sent 2,405 pages to office", "Printing canceled", followed by what could not
// be read ("; 2 folders could not be read"). `destination` is the file's name without its
// folder, or the queue's name.
QString runFeedback(RunEnd end, int pages, const QString& destination, QChar thousands,
                    UnreadCounts unread = {});

// The same after an export: "Exported 2,405 files to listing.csv" and what could not be read,
// or "Export canceled" when nothing was written (`files` empty).
QString exportFeedback(std::optional<qint64> files, const QString& destination, QChar thousands,
                       UnreadCounts unread = {});

}  // namespace ostrivel
