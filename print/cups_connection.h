#pragma once

#include <cups/cups.h>

#include <QString>
#include <chrono>
#include <utility>

#include "print/hand_over_control.h"

namespace ostrivel {

// A connection to the print server that libcups chooses (CUPS_SERVER, client.conf, else the local
// daemon) on which no call can hang: a call that gets no answer for the control's timeout ends
// with "The print server HOST:PORT does not answer", and one that is waiting when the cancel check
// says so ends at once with PrintCanceled. libcups itself waits without bound on its default
// connection, so every call goes over this one. One thread at a time.
class CupsConnection {
  public:
    // Connects; throws PrintError when no server can be reached or none answers, PrintCanceled
    // when the user cancels first.
    explicit CupsConnection(HandOverControl control);
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    http_t* http() const { return http_; }

    // Runs one libcups call over the connection and returns what it returned. Throws
    // PrintCanceled or the no-answer PrintError when the call was stopped for either, and
    // PrintCanceled without making the call when the user has cancelled already.
    template <class Call>
    auto run(Call&& call) {
        beginCall();
        auto result = std::forward<Call>(call)();
        endCall();
        return result;
    }

    // Why the last call failed: the connection lost, named as such, or the server's reason.
    QString failureReason() const;
    // True when the last call failed because the server went away rather than refused.
    bool connectionLost() const;

    // The server as "host:port", or its socket's path.
    const QString& serverName() const { return server_; }

  private:
    enum class Interruption { None, Canceled, NoAnswer };
    using Clock = std::chrono::steady_clock;

    void connect();
    void beginCall();
    void endCall();
    bool keepWaiting();
    static int onWait(http_t* http, void* self);

    [[noreturn]] void throwInterruption() const;
    void turnAwayDefaultServer();
    void restoreDefaultServer();

    HandOverControl control_;
    QString server_;
    http_t* http_ = nullptr;
    Clock::time_point callStart_;
    Interruption interruption_ = Interruption::None;
    QByteArray blockedServer_;  // the default server while it is turned away, else empty
};

// libcups' status and text for the last request of this thread (cupsGetError and
// cupsGetErrorString where libcups has them, their older names before CUPS 2.5).
ipp_status_t cupsStatus();
QString cupsStatusText();

}  // namespace ostrivel
