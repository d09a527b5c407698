// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/display_name.h"

#include <unicode/uchar.h>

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

// Where the first character to replace stands, or the size when there is none.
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

QString replaced(const QString& name, qsizetype first) {
    QString shown = name.left(first);
    shown.reserve(name.size());
    for (qsizetype i = first; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            if (isReplacedForDisplay(QChar::surrogateToUcs4(c, name[i + 1]))) {
                shown.append(QChar(QChar::ReplacementCharacter));
            } else {
                shown.append(c).append(name[i + 1]);
            }
            ++i;
        } else if (isReplacedForDisplay(c.unicode())) {
            shown.append(QChar(QChar::ReplacementCharacter));
        } else {
            shown.append(c);
        }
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
    const qsizetype first = firstHidden(name);
    QString shown = first == name.size() ? name : replaced(name, first);
    if (mayNeedComposing(shown)) {
        QString composed = shown.normalized(QString::NormalizationForm_C);
        if (composed != shown) {
            shown = std::move(composed);
        }
    }
    return shown;
}

}  // namespace ostrivel
