// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/wildcard.h"

#include <QList>
#include <string>
#include <string_view>

namespace ostrivel {

namespace {

// Code points rather than UTF-16 units, so "?" takes a character outside the BMP whole. ASCII,
// as most names are, folds to lower case without the round through QString and QList.
std::u32string foldedCodePoints(const QString& text) {
    std::u32string folded(static_cast<size_t>(text.size()), U'\0');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            const QList<uint> points = text.toCaseFolded().toUcs4();
            return {points.begin(), points.end()};
        }
        folded[static_cast<size_t>(i)] = c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
    }
    return folded;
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

WildcardPattern::WildcardPattern(const QString& pattern)
    : empty_(pattern.isEmpty()), everyName_(pattern == u"*" || pattern == u"*.*") {
    if (!empty_ && !everyName_) {
        folded_ = foldedCodePoints(pattern);
    }
}

bool WildcardPattern::matches(const QString& name) const {
    if (empty_ || everyName_) {
        return everyName_;
    }
    const std::u32string foldedName = foldedCodePoints(name);
    if (globMatch(folded_, foldedName)) {
        return true;
    }
    const std::u32string_view whole(folded_);
    return whole.ends_with(U".*") && foldedName.find(U'.') == std::u32string::npos &&
           globMatch(whole.substr(0, whole.size() - 2), foldedName);
}

bool wildcardMatch(const QString& pattern, const QString& name) {
    return WildcardPattern(pattern).matches(name);
}

}  // namespace ostrivel
