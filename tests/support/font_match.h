// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ostrivel::testing {

// The first family of the font that fontconfig gives for `name`, read with fc-match, so that
// tests expect what this machine's font configuration answers; empty when it cannot be run.
QString fcMatch(const QString& name);

}  // namespace ostrivel::testing
