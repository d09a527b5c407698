// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>

#include <QString>
#include <chrono>
#include <memory>
#include <type_traits>
#include <utility>

#include "print/common/hand_over_control.h"
#include "print/cups/exchange_watchdog.h"

namespace ostrivel {

// A connection to the print server that libcups chooses (CUPS_SERVER, client.conf, else the local
// daemon) on which no call can hang: the connection, and every call made over it, ends by the
// control's allowance (what is left of the run's budget, or its timeout), in all, whatever the
// server sends meanwhile, with "The print server HOST:PORT does not answer"; a call that is
// running when the cancel check says so ends within a tenth of a second with PrintCanceled. A
// watchdog shuts the connection down to end it (see ExchangeWatchdog). The time the connection
// was open is taken from the control's budget when it closes. libcups itself waits without bound
// on its default connection, so every call goes over this one, and the default one is turned
// away while a call runs. One thread at a time.
class CupsConnection {
  public:
    using Clock = std::chrono::steady_clock;

    // Connects; throws PrintError when no server can be reached or none answers, PrintCanceled
    // when the user cancels first. `keptBack` of the allowance (a quarter of it at most) is left
    // to what must follow a failure (the cancel of a job the server has made): the calls end
    // that much sooner, and end() says when the allowance itself runs out.
    explicit CupsConnection(HandOverControl control, std::chrono::nanoseconds keptBack = {});
    ~CupsConnection();
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    http_t* http() const { return http_; }

    // Runs one libcups call over the connection and returns what it returned. Throws
    // PrintCanceled or the no-answer PrintError when the call was stopped for either, and
    // PrintCanceled without making the call when the user has cancelled already. A call that
    // was stopped leaves the connection shut down. Whatever the call makes or is handed is owned
    // inside it (the request built there, the answer wrapped in its owner before it returns):
    // a throw here drops the result, and a cancel that comes as one call ends is only seen as
    // the next begins, before its call is made.
    template <class Call>
    auto run(Call&& call) {
        beginCall();
        auto result = std::forward<Call>(call)();
        static_assert(!std::is_pointer_v<decltype(result)>,
                      "a call's result is returned in its owner, or it leaks when the call is "
                      "stopped");
        endCall();
        return result;
    }

    // Why the last call failed: the connection lost, named as such, or the server's reason.
    QString failureReason() const;
    // True when the last call failed because the server went away rather than refused.
    bool connectionLost() const;
    // True when the last call's answer was not IPP over HTTP (another kind of server there).
    bool answerNotIpp() const;

    // The server as "host:port", or its socket's path.
    const QString& serverName() const { return server_; }
    // When the control's allowance for this connection runs out.
    Clock::time_point end() const { return end_; }

  private:
    void connect();
    void chargeBudget() const;
    void beginCall();
    void endCall();
    bool keepWaiting();
    static int onWait(http_t* http, void* self);

    [[noreturn]] void throwInterruption(ExchangeWatchdog::Verdict verdict) const;
    void turnAwayDefaultServer();
    void restoreDefaultServer();

    HandOverControl control_;
    Clock::time_point opened_;
    Clock::time_point end_;
    Clock::time_point callsEnd_;  // end_, less what is kept back
    QString server_;
    http_t* http_ = nullptr;
    QByteArray blockedServer_;  // the default server while it is turned away, else empty
    std::unique_ptr<ExchangeWatchdog> watchdog_;
};

// libcups' status and text for the last request of this thread (cupsGetError and
// cupsGetErrorString where libcups has them, their older names before CUPS 2.5).
ipp_status_t cupsStatus();
QString cupsStatusText();

}  // namespace ostrivel
