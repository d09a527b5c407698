#include "print/print_error.h"

#include <cstring>

namespace ostrivel {

namespace {

QString joined(const QString& summary, const QString& reason) {
    return reason.isEmpty() ? summary : summary + QStringLiteral(": ") + reason;
}

}  // namespace

PrintError::PrintError(const QString& summary, const QString& reason)
    : PrintError(joined(summary, reason), summary, reason) {}

PrintError::PrintError(const QString& message, const QString& summary, const QString& reason)
    : EngineError(message), summary_(summary), reason_(reason) {}

PrintError PrintError::notValid(const QString& reason) {
    return {QString::fromLatin1(kPrinterNotValid), {}, reason};
}

QString PrintError::detail() const {
    return summary_.isEmpty() ? reason_ : joined(summary_, reason_);
}

PrintCanceled::PrintCanceled() : EngineError(QStringLiteral("Printing canceled")) {}

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

}  // namespace ostrivel
