// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace ostrivel::cli {

// The printing font as the window chooses it: "Arial" when a family of exactly that name is
// installed, else Arial's metric-compatible substitute (Liberation Sans, Arimo) when that is,
// else none (the device's default face).
QString defaultFontFamily();

// The installed family that `requested` names, ignoring case, with the database's spelling, or
// the metric-compatible family that fontconfig substitutes for it ("Arial", "Helvetica", "Times
// New Roman", "Courier New"); the empty name stays empty (the device's default face); nullopt
// when there is neither.
std::optional<QString> installedFamily(const QString& requested);

}  // namespace ostrivel::cli
