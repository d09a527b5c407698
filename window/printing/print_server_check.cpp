// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/print_server_check.h"

#include <cups/cups.h>

#include <QCoreApplication>

#include "print/common/print_error.h"
#include "print/cups/cups_connection.h"

namespace ostrivel {

namespace {

// What the print server said when asked for its printers.
struct ServerAnswer {
    bool running = false;  // false: the connection was refused at once, no server runs
    int printers = 0;
    QString silence;  // why it could not be asked; empty when it answered or does not run
};

ServerAnswer askForPrinters(std::chrono::milliseconds timeout) {
    HandOverControl control;
    control.answerTimeout = timeout;
    try {
        CupsConnection connection(control);
        // Only the count is wanted: the list is freed inside the call, so a call stopped as it
        // returns leaves nothing behind.
        const int count = connection.run([&] {
            cups_dest_t* dests = nullptr;
            const int found = cupsGetDests2(connection.http(), &dests);
            cupsFreeDests(found, dests);
            return found;
        });
        return {true, count, {}};
    } catch (const PrintServerUnreachable&) {
        // A connection refused at once means no server runs: nothing can hang on it.
        return {};
    } catch (const EngineError& error) {
        return {true, 0, error.message()};
    }
}

}  // namespace

QString printServerSilence(std::chrono::milliseconds timeout) {
    return askForPrinters(timeout).silence;
}

QString whyOnlyPrintToFile(std::chrono::milliseconds timeout) {
    const ServerAnswer answer = askForPrinters(timeout);
    if (!answer.running) {
        return QCoreApplication::translate(
            "ostrivel::PrintServerCheck",
            "The print server (CUPS) is not running, so Print to File is the only choice.");
    }
    if (answer.silence.isEmpty() && answer.printers == 0) {
        return QCoreApplication::translate(
            "ostrivel::PrintServerCheck",
            "The print server has no printer set up, so Print to File is the only choice.");
    }
    return {};
}

}  // namespace ostrivel
