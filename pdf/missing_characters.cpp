// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/missing_characters.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <climits>

namespace ostrivel::pdf {

void MissingCharacters::clear() {
    // Both sets are emptied together, because the notice counts names from one and picks packages
    // from the other.
    names_.clear();
    characters_.clear();
}

void MissingCharacters::note(const QString& text, const std::vector<char32_t>& missing) {
    if (missing.empty()) {
        return;
    }
    characters_.insert(missing.begin(), missing.end());
    const std::set<char32_t> lacking(missing.begin(), missing.end());
    // Each piece is judged on its own: with only U+65E5 missing, "/home/日/日.txt" notes "日" and
    // "日.txt" but not "home". Noting the same text again adds nothing, as names_ is a set.
    for (const QStringView piece : QStringView(text).split(u'/', Qt::SkipEmptyParts)) {
        // UCS-4 joins surrogate pairs, so a character above U+FFFF is compared as one code point.
        for (const char32_t c : piece.toUcs4()) {
            if (lacking.count(c) != 0) {
                names_.insert(piece.toString());
                break;
            }
        }
    }
}

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK symbols, kana, ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo Extended-A
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables and Jamo Extended-B
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half- and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // the ideographic planes
}

// Emoji and pictographs: the colour emoji font cannot be embedded in a PDF, Symbola's outlines
// can.
bool isPictograph(char32_t c) {
    // The first range also takes in arrows, mathematical operators and box drawing.
    return (c >= 0x2190 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

}  // namespace

QString fontPackageFor(char32_t c) {
    // The two tests share no code point, so their order does not matter. U+4E00 passes the first,
    // U+1F600 the second, and U+0E01 neither, which leaves it to the last return.
    if (isCjk(c)) {
        return QStringLiteral("fonts-noto-cjk");
    }
    if (isPictograph(c)) {
        return QStringLiteral("fonts-symbola");
    }
    return QStringLiteral("fonts-noto-core");
}

QString missingCharactersNotice(const MissingCharacters& missing) {
    if (missing.names() == 0) {
        return {};
    }
    QStringList packages;
    // Many characters can lead to one package, so each package is listed once. Characters come in
    // code point order: U+0E01 and U+4E00 give fonts-noto-core, then fonts-noto-cjk, and the sort
    // below puts cjk first.
    for (const char32_t c : missing.characters()) {
        const QString package = fontPackageFor(c);
        if (!packages.contains(package)) {
            packages << package;
        }
    }
    packages.sort();
    const qsizetype names = missing.names();
    const QString install = packages.join(QStringLiteral(", "));
    const QChar replacement(0xFFFD);
    // The singular has its own text because, with no translation loaded, %n only inserts the
    // number and would give "1 names".
    if (names == 1) {
        return QCoreApplication::translate("ostrivel::pdf::MissingCharacters",
                                           "1 name has characters that no installed font has; "
                                           "they print as %1. To show them, install %2")
            .arg(replacement)
            .arg(install);
    }
    // translate() takes its count as an int, so a larger qsizetype is capped at INT_MAX before the
    // cast.
    const auto count = static_cast<int>(std::min<qsizetype>(names, INT_MAX));
    return QCoreApplication::translate("ostrivel::pdf::MissingCharacters",
                                       "%n names have characters that no installed font has; "
                                       "they print as %1. To show them, install %2",
                                       nullptr, count)
        .arg(replacement)
        .arg(install);
}

}  // namespace ostrivel::pdf
