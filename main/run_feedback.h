#pragma once

#include <QChar>
#include <QString>

namespace ostrivel {

// How a print run ended, for the status bar's closing word.
enum class RunEnd {
    PrintedToFile,  // the PDF is in place under the chosen file name
    SentToQueue,    // the printing system took the job
    Canceled,
};

// What the status bar says for a few seconds after a run: "Printed 2,405 pages to
// projects.pdf", "Sent 2,405 pages to office", "Printing canceled". `destination` is the file's
// name without its folder, or the queue's name.
QString runFeedback(RunEnd end, int pages, const QString& destination, QChar thousands);

}  // namespace ostrivel
