// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/text_scripts.h"

namespace ostrivel {

namespace {

// Scripts whose letters stand alone, each drawn as itself wherever it stands.
bool lettersStandAlone(QChar::Script script) {
    switch (script) {
        case QChar::Script_Unknown:
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Armenian:
        case QChar::Script_Hebrew:
        case QChar::Script_Georgian:
        case QChar::Script_Ethiopic:
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Bopomofo:
        case QChar::Script_Hangul:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool needsShaping(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // Below the combining marks every character is a Latin letter or a sign.
        if (c < 0x300) {
            continue;
        }
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (QChar::isMark(c) || !lettersStandAlone(QChar::script(c))) {
            return true;
        }
    }
    return false;
}

bool isPathWithRightToLeft(const QString& text) {
    for (const QChar c : text) {
        // No character before Hebrew reads right to left: a date or a Latin path needs no
        // lookup of its characters' directions, nor a search for a slash.
        if (c.unicode() < 0x0590) {
            continue;
        }
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN) {
            return text.contains(u'/');
        }
    }
    return false;
}

std::vector<QStringView> piecesBetweenSlashes(const QString& text) {
    std::vector<QStringView> pieces;
    const QStringView whole(text);
    qsizetype start = 0;
    for (qsizetype slash = text.indexOf(u'/'); slash >= 0; slash = text.indexOf(u'/', start)) {
        if (slash > start) {
            pieces.push_back(whole.mid(start, slash - start));
        }
        pieces.push_back(whole.mid(slash, 1));
        start = slash + 1;
    }
    if (start < text.size()) {
        pieces.push_back(whole.mid(start));
    }
    return pieces;
}

}  // namespace ostrivel
