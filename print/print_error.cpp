// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/print_error.h"

#include <cerrno>

#include "engine/text/path_text.h"

namespace ostrivel {

// "Cannot write 'a.pdf'" with "No space left on device" becomes "Cannot write 'a.pdf': No space
// left on device"; an empty reason adds no colon.
PrintError::PrintError(const QString& summary, const QString& reason)
    : EngineError(reason.isEmpty() ? summary : summary + QStringLiteral(": ") + reason) {}

// The AsGiven tag selects this constructor over the joining one, so message and reason reach
// EngineError separately.
PrintError::PrintError(const QString& message, const QString& reason, AsGiven)
    : EngineError(message, reason) {}

PrintError PrintError::notValid(const QString& reason) {
    return {QString::fromLatin1(kPrinterNotValid), reason, AsGiven{}};
}

ReaderGone::ReaderGone(const QString& target)
    : PrintError(QStringLiteral("Cannot write '%1'").arg(displayPath(target)), errnoText(EPIPE)) {}

PrintCanceled::PrintCanceled() : EngineError(QStringLiteral("Printing canceled")) {}

PrintCanceled::PrintCanceled(const QString& message) : EngineError(message) {}

}  // namespace ostrivel
