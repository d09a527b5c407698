// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "engine/common/errors.h"

namespace ostrivel {

// A failure of the print job: what could not be done, in the user's words ("Cannot write
// '/dev/full'"), and why, in the system's ("No space left on device"), joined into one message
// that the window and the command line both show. A printer or file that cannot take a job at
// all is notValid(): the window shows the engine's "Printer selected is not valid", the command
// line the reason, which names the printer or file.
class PrintError : public EngineError {
  public:
    PrintError(const QString& summary, const QString& reason);
    static PrintError notValid(const QString& reason);

  private:
    struct AsGiven {};  // the message and the reason as they are, not joined
    PrintError(const QString& message, const QString& reason, AsGiven);
};

// No print server runs where the printing system points: the connection was refused at once, so
// nothing can wait on it.
class PrintServerUnreachable : public PrintError {
  public:
    explicit PrintServerUnreachable(const QString& server);
};

// The reader of a pipe, FIFO or socket that the job was written to went away before the end (a
// `| head`): as with any Unix tool, there is nobody left to tell, so it ends quietly.
class ReaderGone : public PrintError {
  public:
    explicit ReaderGone(const QString& target);
};

// The user cancelled while the job was being handed over; nothing of it is delivered. The message
// is "Printing canceled", or says more where there is more to say (what became of a job that the
// print server had made already).
class PrintCanceled : public EngineError {
  public:
    PrintCanceled();
    explicit PrintCanceled(const QString& message);
};

}  // namespace ostrivel
