// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wildcard.h"

#include <QList>
#include <string>
#include <string_view>

namespace ostrivel {

namespace {

// Code points rather than UTF-16 units, so "?" takes a character outside the BMP whole.
std::u32string foldedCodePoints(const QString& text) {
    const QList<uint> points = text.toCaseFolded().toUcs4();
    return {points.begin(), points.end()};
}

// Classic glob matching with one backtrack point: on a mismatch, the last "*" swallows one
// more character. Linear in practice, O(pattern x name) at worst.
bool globMatch(std::u32string_view pattern, std::u32string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t starAt = std::u32string_view::npos;
    size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::u32string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool wildcardMatch(const QString& pattern, const QString& name) {
    if (pattern.isEmpty()) {
        return false;
    }
    // The patterns of almost every listing; they match whatever the name.
    if (pattern == u"*" || pattern == u"*.*") {
        return true;
    }
    const std::u32string folded = foldedCodePoints(pattern);
    const std::u32string foldedName = foldedCodePoints(name);
    if (globMatch(folded, foldedName)) {
        return true;
    }
    const std::u32string_view whole(folded);
    return whole.ends_with(U".*") && foldedName.find(U'.') == std::u32string::npos &&
           globMatch(whole.substr(0, whole.size() - 2), foldedName);
}

}  // namespace ostrivel
