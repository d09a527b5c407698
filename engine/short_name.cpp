#include "engine/short_name.h"

#include <algorithm>

namespace ostrivel {

namespace {

bool isShortNameChar(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
        return true;
    }
    return c < 0x80 && QStringView(u"!#$%&'()-@^_`{}~").contains(QChar(c));
}

bool isShortPart(QStringView part, qsizetype maxLength) {
    if (part.isEmpty() || part.size() > maxLength) {
        return false;
    }
    for (const QChar c : part) {
        if (!isShortNameChar(c.unicode())) {
            return false;
        }
    }
    return true;
}

// Upper case, blanks and dots dropped, other characters an 8.3 name cannot hold as "_"; a
// character outside the BMP is one character.
QString cleaned(QStringView part) {
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QChar c = part[i];
        if (c == u' ' || c == u'.') {
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
            ++i;
        }
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            out += QChar(static_cast<char16_t>(u - u'a' + u'A'));
        } else {
            out += isShortNameChar(u) ? c : QChar(u'_');
        }
    }
    return out;
}

struct Basis {
    QString name;
    QString extension;
};

// The cleaned name part and extension of `longName`; leading dots belong to neither.
Basis basisOf(const QString& longName) {
    QStringView rest(longName);
    while (rest.startsWith(u'.')) {
        rest = rest.mid(1);
    }
    const qsizetype dot = rest.lastIndexOf(u'.');
    if (dot < 0) {
        return {cleaned(rest), {}};
    }
    return {cleaned(rest.left(dot)), cleaned(rest.mid(dot + 1)).left(3)};
}

qsizetype digitCount(quint32 number) {
    qsizetype digits = 1;
    while (number >= 10) {
        number /= 10;
        ++digits;
    }
    return digits;
}

// The part of the name that stands before a "~" and a number of `width` digits.
QString cut(const QString& name, qsizetype width) {
    return name.left(std::max<qsizetype>(0, 7 - width));
}

QString assemble(const Basis& basis, quint32 number) {
    QString text = cut(basis.name, digitCount(number)) + u'~' + QString::number(number);
    if (!basis.extension.isEmpty()) {
        text += u'.' + basis.extension;
    }
    return text;
}

}  // namespace

bool isShortName(const QString& name) {
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0) {
        return isShortPart(name, 8);
    }
    return isShortPart(QStringView(name).left(dot), 8) &&
           isShortPart(QStringView(name).mid(dot + 1), 3);
}

QString generatedShortName(const QString& longName, quint32 number) {
    return assemble(basisOf(longName), number);
}

void ShortNameNumbers::noteExisting(const QString& name) {
    if (name.contains(u'~') && isShortName(name)) {
        taken_.insert(name.toUpper());
    }
}

ShortNameNumbers::Generated ShortNameNumbers::next(const QString& longName) {
    const Basis basis = basisOf(longName);
    // Names whose numbers have the same width share the same cut of the name part, so they
    // count together: 'ANNUAL~9' is followed by 'ANNUA~10' for every name that begins 'ANNUA'.
    quint32 number = 0;
    QString group;
    for (;;) {
        const qsizetype width = digitCount(number + 1);
        group.clear();
        // "/" is no character of a cleaned name, so the parts cannot run into one another.
        group.append(basis.extension)
            .append(u'/')
            .append(QChar(static_cast<char16_t>(u'0' + width)))
            .append(cut(basis.name, width));
        quint32& last = counts_[group];
        number = std::max(last, number) + 1;
        if (digitCount(number) != width) {
            last = number - 1;
            number -= 1;
            continue;
        }
        last = number;
        QString name = assemble(basis, number);
        if (!taken_.contains(name)) {
            return {number, std::move(name)};
        }
    }
}

}  // namespace ostrivel
