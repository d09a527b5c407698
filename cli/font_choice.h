#pragma once

#include <QString>
#include <optional>

namespace ostrivel::cli {

// The printing font as the window chooses it: "Arial" when a family of exactly that name is
// installed, else none (the device's default face).
QString defaultFontFamily();

// The installed family that `requested` names, ignoring case, with the database's spelling; the
// empty name stays empty (the device's default face); nullopt when no such family is installed.
std::optional<QString> installedFamily(const QString& requested);

}  // namespace ostrivel::cli
