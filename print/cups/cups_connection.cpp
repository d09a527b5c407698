// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/cups/cups_connection.h"

#include <QCoreApplication>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "print/common/print_error.h"

namespace ostrivel {

namespace {

using namespace std::chrono_literals;

// How long one attempt to connect waits before the cancel check is looked at again.
constexpr std::chrono::milliseconds kPollInterval = 250ms;

// A server that libcups cannot reach at all, so its fallbacks over the default connection fail at
// once instead of waiting for a stalled server.
constexpr char kUnreachableServer[] = "/dev/null/ostrivel-hand-over-stopped";

QString currentServerName() {
    QString server = QString::fromUtf8(cupsServer());
    if (!server.startsWith(u'/')) {
        server += u':' + QString::number(ippPort());
    }
    return server;
}

// libcups waits with poll() before each read and write, but then writes with a blocking send(),
// which a stalled server's full receive window would hold forever.
void makeNonBlocking(http_t* http) {
    const int fd = httpGetFd(http);
    const int flags = fd >= 0 ? ::fcntl(fd, F_GETFL) : -1;
    if (flags >= 0 && (flags & O_NONBLOCK) == 0) {
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
}

}  // namespace

ipp_status_t cupsStatus() {
#if CUPS_VERSION_MAJOR > 2 || (CUPS_VERSION_MAJOR == 2 && CUPS_VERSION_MINOR >= 5)
    return cupsGetError();
#else
    return cupsLastError();
#endif
}

QString cupsStatusText() {
#if CUPS_VERSION_MAJOR > 2 || (CUPS_VERSION_MAJOR == 2 && CUPS_VERSION_MINOR >= 5)
    return QString::fromUtf8(cupsGetErrorString());
#else
    return QString::fromUtf8(cupsLastErrorString());
#endif
}

CupsConnection::CupsConnection(HandOverControl control, std::chrono::nanoseconds keptBack)
    : control_(std::move(control)), opened_(Clock::now()), server_(currentServerName()) {
    const std::chrono::nanoseconds allowance = control_.allowance();
    end_ = opened_ + allowance;
    callsEnd_ = end_ - std::min(keptBack, allowance / 4);
    try {
        connect();
    } catch (...) {
        chargeBudget();
        throw;
    }
}

CupsConnection::~CupsConnection() {
    watchdog_.reset();
    restoreDefaultServer();
    if (http_ != nullptr) {
        httpClose(http_);
    }
    chargeBudget();
}

void CupsConnection::chargeBudget() const {
    if (control_.budget) {
        control_.budget->spend(Clock::now() - opened_);
    }
}

// httpConnect2 takes its cancel flag only as an int that nobody can raise while it waits, so the
// connection is tried in short attempts with the cancel check between them. A server that refuses
// fails the first attempt at once; one that lets the connection wait is given the allowance.
void CupsConnection::connect() {
    const QByteArray host = QByteArray(cupsServer());
    const int port = ippPort();
    for (;;) {
        if (control_.isCancelled()) {
            throw PrintCanceled();
        }
        const Clock::time_point attempt = Clock::now();
        if (attempt >= callsEnd_) {
            throw PrintError(QCoreApplication::translate("ostrivel::CupsConnection",
                                                         "The print server %1 does not answer")
                                 .arg(server_),
                             {});
        }
        const auto wait = std::min<Clock::duration>(kPollInterval, callsEnd_ - attempt);
        const auto waitMs = std::chrono::ceil<std::chrono::milliseconds>(wait);
        http_ = httpConnect2(host.constData(), port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             static_cast<int>(waitMs.count()), nullptr);
        if (http_ != nullptr) {
            break;
        }
        if (Clock::now() - attempt < wait / 2) {
            // libcups keeps no reliable reason for a failed connection (errno is gone by then).
            throw PrintServerUnreachable(server_);
        }
    }
    // libcups gives up on its own once a wait passes this timeout and the callback agrees, but
    // also, in the middle of an IPP answer, without asking the callback at all: a server whose
    // answer comes in pieces more than the timeout apart would seem to send no IPP. The watchdog
    // ends the calls at the deadline instead, so libcups' own timeout lies beyond it.
    const std::chrono::duration<double> untilEnd = callsEnd_ - Clock::now() + 1s;
    httpSetTimeout(http_, std::max(untilEnd.count(), 1.0), onWait, this);
    watchdog_ =
        std::make_unique<ExchangeWatchdog>([this] { return httpGetFd(http_); }, control_.cancelled);
}

// A call that fails may try again over libcups' default connection, which has no timeout
// (cupsGetNamedDest looks for the queue among all the server's): that one is turned away until
// the call has returned.
void CupsConnection::beginCall() {
    if (control_.isCancelled()) {
        throw PrintCanceled();
    }
    makeNonBlocking(http_);
    turnAwayDefaultServer();
    watchdog_->arm(callsEnd_);
}

void CupsConnection::endCall() {
    const ExchangeWatchdog::Verdict verdict = watchdog_->disarm();
    restoreDefaultServer();
    if (verdict != ExchangeWatchdog::Verdict::None) {
        throwInterruption(verdict);
    }
}

void CupsConnection::throwInterruption(ExchangeWatchdog::Verdict verdict) const {
    if (verdict == ExchangeWatchdog::Verdict::Canceled) {
        throw PrintCanceled();
    }
    throw PrintError(QCoreApplication::translate("ostrivel::CupsConnection",
                                                 "The print server %1 does not answer")
                         .arg(server_),
                     {});
}

int CupsConnection::onWait(http_t* /*http*/, void* self) {
    return static_cast<CupsConnection*>(self)->keepWaiting() ? 1 : 0;
}

// Called by libcups each time a wait on the connection has seen nothing for its timeout: once the
// watchdog has ended the call, libcups must not wait on.
bool CupsConnection::keepWaiting() {
    return watchdog_->verdict() == ExchangeWatchdog::Verdict::None;
}

void CupsConnection::turnAwayDefaultServer() {
    if (blockedServer_.isEmpty()) {
        blockedServer_ = currentServerName().toUtf8();
        cupsSetServer(kUnreachableServer);
    }
}

void CupsConnection::restoreDefaultServer() {
    if (!blockedServer_.isEmpty()) {
        cupsSetServer(blockedServer_.constData());
        blockedServer_.clear();
    }
}

bool CupsConnection::connectionLost() const {
    switch (httpError(http_)) {
        case EPIPE:
        case ECONNRESET:
        case ECONNREFUSED:
        case ECONNABORTED:
        case ENOTCONN:
        case EHOSTUNREACH:
        case ENETUNREACH:
            return true;
        default:
            return cupsStatus() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    }
}

// libcups reads whatever answers as HTTP: an answer of another type (a web server's page) keeps
// its Content-Type, and bytes that are no HTTP at all fail the read with no system error.
bool CupsConnection::answerNotIpp() const {
    const char* type = httpGetField(http_, HTTP_FIELD_CONTENT_TYPE);
    if (type != nullptr && *type != '\0') {
        return std::strncmp(type, "application/ipp", 15) != 0;
    }
    return httpGetStatus(http_) == HTTP_STATUS_ERROR && httpError(http_) == 0;
}

QString CupsConnection::failureReason() const {
    const int error = httpError(http_);
    if (connectionLost() && error != 0) {
        return errnoText(error);
    }
    return cupsStatusText();
}

}  // namespace ostrivel
