// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace ostrivel {

// An error that ends a command. `message` is what the window shows the user (followed by ".");
// `reason`, where there is one, is the system's account of what went wrong, which the command
// line prints instead. A message that already says everything has no separate reason.
class EngineError : public std::runtime_error {
  public:
    explicit EngineError(const QString& message, const QString& reason = {})
        : std::runtime_error(message.toStdString()), message_(message), reason_(reason) {}
    const QString& message() const { return message_; }
    const QString& reason() const { return reason_; }

  private:
    QString message_;
    QString reason_;
};

// The engine's own refusals, in English; engineText() gives them in the user's language.
inline const char* const kPrintingInProgress =
    QT_TRANSLATE_NOOP("ostrivel::EngineError", "Printing in progress");
inline const char* const kPrinterNotValid =
    QT_TRANSLATE_NOOP("ostrivel::EngineError", "Printer selected is not valid");

// One of the texts above as the user reads it, through the program's catalogues.
QString engineText(const char* text);

// The system's text for an errno value, in the locale's encoding.
QString errnoText(int error);

}  // namespace ostrivel
