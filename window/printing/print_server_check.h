// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace ostrivel {

// Asks the print server whether it answers, within `timeout`. Empty when it answers, or when
// there is no server to ask at all (the print dialog then opens at once with Print to File);
// otherwise why it cannot be used: Qt's print dialog asks the server without any bound, and a
// server that accepts a connection but never answers would freeze the window in it.
QString printServerSilence(std::chrono::milliseconds timeout);

// Why the print dialog offers Print to File alone, as a line it shows: no print server runs, or
// the server has no printer. Empty when the server lists a printer, or does not answer within
// `timeout`.
QString whyOnlyPrintToFile(std::chrono::milliseconds timeout);

// The check the window runs before its print dialog; tests put a server of their own behind it.
using PrintServerCheck = std::function<QString()>;

}  // namespace ostrivel
