// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/print_server_check.h"

#include <cups/cups.h>

#include "print/cups_connection.h"
#include "print/print_error.h"

namespace ostrivel {

QString printServerSilence(std::chrono::milliseconds timeout) {
    HandOverControl control;
    control.answerTimeout = timeout;
    try {
        CupsConnection connection(control);
        cups_dest_t* dests = nullptr;
        const int count = connection.run([&] { return cupsGetDests2(connection.http(), &dests); });
        cupsFreeDests(count, dests);
        return {};
    } catch (const PrintError& error) {
        // A connection refused at once means no server runs: nothing can hang on it.
        if (error.message().startsWith(QStringLiteral("cannot reach the printing system"))) {
            return {};
        }
        return error.message();
    } catch (const EngineError& error) {
        return error.message();
    }
}

}  // namespace ostrivel
