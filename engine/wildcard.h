// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ostrivel {

// Whether `name` matches the wildcard `pattern`, case ignored: "*" stands for any run of
// characters (the empty run too), "?" for exactly one character. A trailing ".*" also matches a
// name without a dot, so "*.*" matches every name, as the old directory enumeration did. An empty
// pattern matches nothing.
bool wildcardMatch(const QString& pattern, const QString& name);

}  // namespace ostrivel
