#include "engine/display_name.h"

namespace ostrivel {

bool isReplacedForDisplay(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) {
        return true;  // C0, DEL and C1 controls
    }
    switch (c) {
        case 0x061c:  // Arabic letter mark
        case 0x200e:  // left-to-right mark
        case 0x200f:  // right-to-left mark
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            break;
    }
    return (c >= 0x202a && c <= 0x202e) ||  // embeddings, overrides and their end
           (c >= 0x2066 && c <= 0x2069) ||  // isolates and their end
           (c >= 0xd800 && c <= 0xdfff);    // a surrogate that pairs with nothing
}

namespace {

// Where the first character to replace stands, or the size when there is none.
qsizetype firstHidden(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            ++i;
        } else if (isReplacedForDisplay(c.unicode())) {
            return i;
        }
    }
    return name.size();
}

}  // namespace

// Almost every name has nothing to replace: it is handed back shared, not copied.
QString displayName(const QString& name) {
    const qsizetype first = firstHidden(name);
    if (first == name.size()) {
        return name;
    }
    QString shown = name.left(first);
    shown.reserve(name.size());
    for (qsizetype i = first; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            shown.append(c).append(name[++i]);
        } else if (isReplacedForDisplay(c.unicode())) {
            shown.append(QChar(QChar::ReplacementCharacter));
        } else {
            shown.append(c);
        }
    }
    return shown;
}

}  // namespace ostrivel
