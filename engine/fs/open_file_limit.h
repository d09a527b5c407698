// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ostrivel {

// The walk keeps one open directory per level of the tree, so a deep tree needs more descriptors
// than the usual soft limit of 1,024. Raises the soft limit towards the hard one; a failure leaves
// the limit as it was, and the walk then reports the directories it could not open.
void raiseOpenFileLimit() noexcept;

}  // namespace ostrivel
