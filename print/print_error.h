#pragma once

#include <QString>

#include "engine/errors.h"

namespace ostrivel {

// A failure of the print job: what could not be done, in the user's words ("Cannot write
// '/dev/full'"), and why, in the system's ("No space left on device"). The engine shows its
// message: both joined by ": ", or for a printer or file that cannot take a job at all the
// engine's own "Printer selected is not valid". A command line prints detail().
class PrintError : public EngineError {
  public:
    PrintError(const QString& summary, const QString& reason);
    // The chosen queue or file cannot take a job; `reason` says why, naming it.
    static PrintError notValid(const QString& reason);

    // Empty for notValid().
    const QString& summary() const { return summary_; }
    // Empty when the summary says it all.
    const QString& reason() const { return reason_; }
    // The summary and the reason.
    QString detail() const;

  private:
    PrintError(const QString& message, const QString& summary, const QString& reason);

    QString summary_;
    QString reason_;
};

// The user cancelled while the job was being handed over; nothing of it is delivered.
class PrintCanceled : public EngineError {
  public:
    PrintCanceled();
};

// The system's text for an errno value.
QString systemReason(int errorNumber);

}  // namespace ostrivel
