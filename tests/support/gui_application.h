// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ostrivel::testing {

// Creates the process's QGuiApplication (fonts need one; offscreen unless QT_QPA_PLATFORM says
// otherwise) unless there already is one. It is left alive until the process ends.
void ensureGuiApplication();

}  // namespace ostrivel::testing
