// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace ostrivel {

// Whether `name` matches the wildcard `pattern`, case ignored: "*" stands for any run of
// characters (the empty run too), "?" for exactly one character. A trailing ".*" also matches a
// name without a dot, so "*.*" matches every name, as the old directory enumeration did. An empty
// pattern matches nothing.
bool wildcardMatch(const QString& pattern, const QString& name);

// A pattern made ready once for matching the names of a whole directory, as wildcardMatch
// matches them.
class WildcardPattern {
  public:
    explicit WildcardPattern(const QString& pattern);
    bool matches(const QString& name) const;
    // True for the patterns of almost every listing, which match whatever the name.
    bool matchesEveryName() const { return everyName_; }

  private:
    std::u32string folded_;  // case folded, in code points
    bool empty_;
    bool everyName_;
};

}  // namespace ostrivel
