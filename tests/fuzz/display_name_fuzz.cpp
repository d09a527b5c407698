// SPDX-License-Identifier: GPL-3.0-or-later
// The name display rule: what it shows holds no control, separator, bidirectional formatting
// character, default-ignorable code point or lone surrogate but the joiners and selectors inside
// emoji sequences; each character that goes becomes one U+FFFD and every other stays, in
// its place, the whole then in composed form (NFC); the rule changes nothing it has already
// shown; and the pieces the page device lays out a path in make the path again.

#include <unicode/uchar.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/text/display_name.h"
#include "engine/text/emoji_sequences.h"
#include "engine/text/path_text.h"
#include "engine/text/text_scripts.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& name) {
    std::fprintf(stderr, "%s:", what);
    for (const QChar c : name) {
        std::fprintf(stderr, " %04x", c.unicode());
    }
    std::fprintf(stderr, "\n");
    std::abort();
}

// The code points of `text`, a lone surrogate standing for itself.
std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            points.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            points.push_back(c.unicode());
        }
    }
    return points;
}

// Plainly from the list of what must not print as it is, and Unicode's default-ignorables.
bool mustGo(char32_t c) {
    return c <= 0x1f || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f ||
           (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xd800 && c <= 0xdfff) ||
           u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool isPictograph(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EXTENDED_PICTOGRAPHIC) != 0;
}

// What an emoji sequence may keep, as the sequences are written: a joiner between a part of an
// emoji and a pictograph, a selector after an emoji or before a keycap's mark.
void checkEmojiParts(const std::vector<char32_t>& points, const QString& name) {
    const std::vector<bool> parts = ostrivel::partsOfEmojiSequences(points);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!parts[i]) {
            continue;
        }
        const char32_t c = points[i];
        const char32_t before = i > 0 ? points[i - 1] : 0;
        const char32_t after = i + 1 < points.size() ? points[i + 1] : 0;
        const bool kept = (c == 0x200d && i > 0 && before != 0x200d && isPictograph(after)) ||
                          ((c == 0xfe0e || c == 0xfe0f) && i > 0 &&
                           ((before > 0x7f &&
                             u_hasBinaryProperty(static_cast<UChar32>(before), UCHAR_EMOJI) != 0) ||
                            after == 0x20e3));
        if (!kept) {
            fail("an emoji sequence keeps what belongs to none", name);
        }
    }
}

void check(const QString& name) {
    const QString shown = ostrivel::displayName(name);
    const std::vector<char32_t> points = codePoints(name);
    checkEmojiParts(points, name);
    const std::vector<bool> parts = ostrivel::partsOfEmojiSequences(points);
    QString expected;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t kept = mustGo(points[i]) && !parts[i] ? char32_t{0xfffd} : points[i];
        expected += QString::fromUcs4(&kept, 1);
    }
    if (shown != expected.normalized(QString::NormalizationForm_C)) {
        fail("wrongly shown", name);
    }
    const std::vector<char32_t> shownPoints = codePoints(shown);
    const std::vector<bool> shownParts = ostrivel::partsOfEmojiSequences(shownPoints);
    for (std::size_t i = 0; i < shownPoints.size(); ++i) {
        if (mustGo(shownPoints[i]) && !shownParts[i]) {
            fail("a character that must go is shown", name);
        }
    }
    if (ostrivel::displayName(shown) != shown) {
        fail("shown otherwise the second time", name);
    }
    // The page device's pieces of a path put together give the path again.
    QString joined;
    for (const QStringView piece : ostrivel::piecesBetweenSlashes(shown)) {
        if (piece.isEmpty() || (piece.size() > 1 && piece.contains(u'/'))) {
            fail("a piece that is empty or holds a slash among other characters", name);
        }
        joined += piece;
    }
    if (joined != shown) {
        fail("pieces that do not make the path", name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The bytes as a file name, and as UTF-16 units that may hold lone surrogates.
    const QByteArray raw(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
    check(QString::fromUtf8(raw));
    check(ostrivel::pathFromBytes(raw));
    QString units(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(units.data(), bytes, size / 2 * 2);
    check(units);
    return 0;
}
