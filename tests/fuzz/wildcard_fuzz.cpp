// SPDX-License-Identifier: GPL-3.0-or-later
// The wildcard matcher against a plain reference: backtracking over the documented rules,
// code point by code point. Inputs are drawn mostly from a small alphabet of wildcards, dots
// and letters whose case folds in interesting ways, so that matches are common.

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "engine/text/wildcard.h"

namespace {

using CodePoints = std::vector<char32_t>;

// Folding maps one code point to one, so U+00DF stays a single character and never grows into
// "ss". Going through UCS-4 makes a surrogate pair count as one character for "?".
CodePoints folded(const QString& text) {
    CodePoints points;
    for (const char32_t c : text.toUcs4()) {
        points.push_back(QChar::toCaseFolded(c));
    }
    return points;
}

// "*" any run (the empty one too), "?" one character, anything else itself, case ignored.
class Reference {
  public:
    Reference(CodePoints pattern, CodePoints name)
        : pattern_(std::move(pattern)), name_(std::move(name)) {}

    // Tells whether the pattern from index p on matches the name from index n on. Each recursive
    // call moves p forward by one, so the recursion ends and never comes back to a pair still
    // being worked out.
    bool matches(size_t p, size_t n) {
        const auto key = std::make_pair(p, n);
        // Without the stored answers, a pattern with several stars would try the same pair of
        // tails again and again, in exponential time.
        if (const auto found = seen_.find(key); found != seen_.end()) {
            return found->second;
        }
        bool result = false;
        if (p == pattern_.size()) {
            result = n == name_.size();
        } else if (pattern_[p] == U'*') {
            // The end of the name is included, so a star can take all that is left: "a*" on "a"
            // reaches p = 1, n = 1 and succeeds through matches(2, 1).
            for (size_t rest = n; rest <= name_.size() && !result; ++rest) {
                result = matches(p + 1, rest);
            }
        } else if (n < name_.size() && (pattern_[p] == U'?' || pattern_[p] == name_[n])) {
            result = matches(p + 1, n + 1);
        }
        seen_[key] = result;
        return result;
    }

  private:
    CodePoints pattern_;
    CodePoints name_;
    std::map<std::pair<size_t, size_t>, bool> seen_;
};

bool referenceMatch(const QString& pattern, const QString& name) {
    // An empty pattern matches nothing; without this test the reference would match it to an empty
    // name.
    if (pattern.isEmpty()) {
        return false;
    }
    CodePoints p = folded(pattern);
    const CodePoints n = folded(name);
    if (Reference(p, n).matches(0, 0)) {
        return true;
    }
    // A trailing ".*" also matches a name without a dot.
    const bool dotStar = p.size() >= 2 && p[p.size() - 2] == U'.' && p.back() == U'*';
    bool hasDot = false;
    for (const char32_t c : n) {
        hasDot = hasDot || c == U'.';
    }
    if (!dotStar || hasDot) {
        return false;
    }
    // "ab.*" on "ab" fails above for want of a dot, then matches as "ab"; "*.*" becomes "*".
    p.resize(p.size() - 2);
    return Reference(p, n).matches(0, 0);
}

QString textFrom(FuzzedDataProvider& data, bool fromAlphabet) {
    if (!fromAlphabet) {
        return QString::fromUtf8(data.ConsumeRandomLengthString(48));
    }
    static const char32_t kAlphabet[] = {U'*',          U'?', U'.',      U'a',      U'A',
                                         U'b',          U'B', U'\u00e9', U'\u00c9', U'\u00df',
                                         U'\u212a',     U'k', U'\u03a3', U'\u03c3', U'\u03c2',
                                         U'\U0001F600', U' ', U'~'};
    QString text;
    const size_t length = data.ConsumeIntegralInRange<size_t>(0, 24);
    // Stops when the input runs out, since the provider then gives the lowest index each time and
    // would fill the text up with stars.
    for (size_t i = 0; i < length && data.remaining_bytes() > 0; ++i) {
        const char32_t c = kAlphabet[data.ConsumeIntegralInRange<size_t>(
            0, sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1)];
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    FuzzedDataProvider data(bytes, size);
    // One choice serves both texts, so that a pattern from the alphabet meets a name from it.
    const bool fromAlphabet = data.ConsumeBool();
    const QString pattern = textFrom(data, fromAlphabet);
    const QString name = textFrom(data, fromAlphabet);
    const bool got = ostrivel::wildcardMatch(pattern, name);
    if (got != referenceMatch(pattern, name)) {
        std::fprintf(stderr, "pattern '%s' name '%s': matcher says %d\n",
                     pattern.toUtf8().constData(), name.toUtf8().constData(), got);
        std::abort();
    }
    return 0;
}
