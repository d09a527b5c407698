#pragma once

#include <QString>

#include "engine/errors.h"

namespace ostrivel {

// A failure of the print job: what could not be done, in the user's words ("Cannot write
// '/dev/full'"), and why, in the system's ("No space left on device"). Its message, as the engine
// shows it, is both joined by ": ".
class PrintError : public EngineError {
  public:
    PrintError(const QString& summary, const QString& reason);

    const QString& summary() const { return summary_; }
    // Empty when the summary says it all.
    const QString& reason() const { return reason_; }

  private:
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
