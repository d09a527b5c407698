// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/common/print_error.h"

#include <QCoreApplication>

#include <cerrno>

#include "engine/text/path_text.h"

namespace ostrivel {

// Puts together the text each print exception carries as it is constructed, then hands it to
// EngineError: summary and reason become "summary: reason", and an empty reason leaves the summary
// with no colon.
PrintError::PrintError(const QString& summary, const QString& reason)
    : EngineError(reason.isEmpty() ? summary : summary + QStringLiteral(": ") + reason) {}

PrintError::PrintError(const QString& message, const QString& reason, AsGiven)
    : EngineError(message, reason) {}

PrintError PrintError::notValid(const QString& reason) {
    // The tag selects the private constructor; two strings alone would pick the public one, which
    // joins them.
    return {engineText(kPrinterNotValid), reason, AsGiven{}};
}

PrintServerUnreachable::PrintServerUnreachable(const QString& server)
    : PrintError(QCoreApplication::translate(
                     "ostrivel::PrintError",
                     "Cannot reach the printing system at %1: no CUPS server answers there")
                     .arg(server),
                 {}) {}

// Takes EPIPE's text whatever errno holds by now.
ReaderGone::ReaderGone(const QString& target)
    : PrintError(QCoreApplication::translate("ostrivel::PrintError", "Cannot write '%1'")
                     .arg(displayPath(target)),
                 errnoText(EPIPE)) {}

// Derives from EngineError directly, so a handler for PrintError does not catch a cancel.
PrintCanceled::PrintCanceled()
    : EngineError(QCoreApplication::translate("ostrivel::PrintError", "Printing canceled")) {}

PrintCanceled::PrintCanceled(const QString& message) : EngineError(message) {}

}  // namespace ostrivel
