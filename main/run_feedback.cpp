#include "main/run_feedback.h"

#include "engine/text_format.h"

namespace ostrivel {

QString runFeedback(RunEnd end, int pages, const QString& destination, QChar thousands) {
    const QString count = numberText(pages, thousands) +
                          (pages == 1 ? QStringLiteral(" page") : QStringLiteral(" pages"));
    switch (end) {
        case RunEnd::PrintedToFile:
            return QStringLiteral("Printed %1 to %2").arg(count, destination);
        case RunEnd::SentToQueue:
            return QStringLiteral("Sent %1 to %2").arg(count, destination);
        case RunEnd::Canceled:
            break;
    }
    return QStringLiteral("Printing canceled");
}

}  // namespace ostrivel
