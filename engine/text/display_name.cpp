// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/display_name.h"

#include <unicode/uchar.h>

#include <vector>

#include "engine/text/emoji_sequences.h"

namespace ostrivel {

bool isReplacedForDisplay(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
        return true;  // C0, DEL and C1 controls
    }
    if (c < 0xad) {
        return false;
    }
    switch (c) {
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            break;
    }
    if ((c >= 0x202a && c <= 0x202e) ||  // embeddings, overrides and their end
        (c >= 0x2066 && c <= 0x2069) ||  // isolates and their end
        (c >= 0xd800 && c <= 0xdfff)) {  // a surrogate that pairs with nothing
        return true;
    }
    // What no face draws: the soft hyphen, the zero-width characters and joiners, the marks of
    // direction (U+061C, U+200E, U+200F), the invisible operators, the byte order mark, the
    // variation selectors, the tags and the code points kept for more of the same.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

namespace {

// Where the first character that may be replaced stands, or the size when there is none.
qsizetype firstHidden(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            if (isReplacedForDisplay(QChar::surrogateToUcs4(c, name[i + 1]))) {
                return i;
            }
            ++i;
        } else if (isReplacedForDisplay(c.unicode())) {
            return i;
        }
    }
    return name.size();
}

// The code points of `text`, a lone surrogate standing for itself.
std::vector<char32_t> codePoints(const QString& text) {
    std::vector<char32_t> points;
    points.reserve(static_cast<std::size_t>(text.size()));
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

void appendPoint(QString& text, char32_t c) {
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c))).append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(static_cast<char16_t>(c)));
    }
}

// Each character to replace as U+FFFD, but the invisible parts of an emoji sequence, which
// print as part of their emoji.
QString replaced(const QString& name) {
    const std::vector<char32_t> points = codePoints(name);
    const std::vector<bool> inEmoji = partsOfEmojiSequences(points);
    QString shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        appendPoint(shown, isReplacedForDisplay(points[i]) && !inEmoji[i]
                               ? char32_t{QChar::ReplacementCharacter}
                               : points[i]);
    }
    return shown;
}

// Below U+0300 every text is already composed.
bool mayNeedComposing(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x300) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Almost every name has nothing to replace or compose: it is handed back shared, not copied.
QString displayName(const QString& name) {
    QString shown = firstHidden(name) == name.size() ? name : replaced(name);
    if (mayNeedComposing(shown)) {
        QString composed = shown.normalized(QString::NormalizationForm_C);
        if (composed != shown) {
            shown = std::move(composed);
        }
    }
    return shown;
}

}  // namespace ostrivel
