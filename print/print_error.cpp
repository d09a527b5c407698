#include "print/print_error.h"

#include <cstring>

namespace ostrivel {

namespace {

QString joined(const QString& summary, const QString& reason) {
    return reason.isEmpty() ? summary : summary + QStringLiteral(": ") + reason;
}

}  // namespace

PrintError::PrintError(const QString& summary, const QString& reason)
    : EngineError(joined(summary, reason)), summary_(summary), reason_(reason) {}

PrintCanceled::PrintCanceled() : EngineError(QStringLiteral("Printing canceled")) {}

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace ostrivel
