// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/short_name.h"

#include <algorithm>
#include <limits>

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

QString withExtension(QString text, const Basis& basis) {
    if (!basis.extension.isEmpty()) {
        text += u'.' + basis.extension;
    }
    return text;
}

QString assemble(const Basis& basis, quint32 number) {
    return withExtension(cut(basis.name, digitCount(number)) + u'~' + QString::number(number),
                         basis);
}

// FNV-1a over the UTF-16 units of the whole long name, folded to 16 bits: stable from run to
// run, unlike qHash.
quint16 nameHash(const QString& longName) {
    quint32 hash = 2166136261U;
    for (const QChar c : longName) {
        hash = (hash ^ c.unicode()) * 16777619U;
    }
    return static_cast<quint16>((hash >> 16) ^ (hash & 0xffffU));
}

constexpr quint32 kDigits = 9;
constexpr quint32 kHashValues = 0x10000;

// The two leading characters of the hashed form: the name's own in round 0, then pairs of
// letters and digits for the rare directory where all 589,824 of those are taken.
QString hashedPrefix(const Basis& basis, quint32 round) {
    if (round == 0) {
        return basis.name.left(2);
    }
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr quint32 size = sizeof(kAlphabet) - 1;
    const quint32 pair = (round - 1) % (size * size);
    return QString(QChar(kAlphabet[pair / size])) + QChar(kAlphabet[pair % size]);
}

// The `index`-th hashed form (from 0) of a name: its digit first, then the hash values after
// the name's own, then the rounds of leading characters.
QString assembleHashed(const Basis& basis, quint16 hash, quint32 index) {
    const quint32 digit = 1 + index % kDigits;
    const quint32 step = index / kDigits;
    const auto value = static_cast<quint16>((hash + step) % kHashValues);
    return withExtension(hashedPrefix(basis, step / kHashValues) +
                             QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper() +
                             u'~' + QChar(static_cast<char16_t>(u'0' + digit)),
                         basis);
}

// The counting group of a numbered name part of `width` digits. "/" is no character of a
// cleaned name, so the parts cannot run into one another.
QString groupOf(const QString& extension, qsizetype width, const QString& part) {
    QString group;
    group.reserve(extension.size() + part.size() + 2);
    return group.append(extension)
        .append(u'/')
        .append(QChar(static_cast<char16_t>(u'0' + width)))
        .append(part);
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
    if (number > kLastNumberedForm) {
        return assembleHashed(basisOf(longName), nameHash(longName),
                              number - kLastNumberedForm - 1);
    }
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
    while (number < lastNumbered_) {
        const qsizetype width = digitCount(number + 1);
        quint32& last = counts_[groupOf(basis.extension, width, cut(basis.name, width))];
        number = std::max(last, number) + 1;
        if (digitCount(number) != width) {
            last = number - 1;
            number -= 1;
            continue;
        }
        if (number > lastNumbered_) {
            break;
        }
        last = number;
        QString name = assemble(basis, number);
        if (!taken_.contains(name)) {
            return {number, std::move(name)};
        }
    }
    return nextHashed(longName);
}

// The first hashed form of the name that no entry has and no earlier name was given. The
// search for names of the same leading characters and hash goes on where the last one ended,
// so a crowd of them costs no more than one pass over the forms they take.
ShortNameNumbers::Generated ShortNameNumbers::nextHashed(const QString& longName) {
    const Basis basis = basisOf(longName);
    const quint16 hash = nameHash(longName);
    quint32& resume =
        hashResume_[basis.extension + u'/' + basis.name.left(2) + u'/' + QString::number(hash)];
    constexpr quint32 kForms = std::numeric_limits<quint32>::max() - kLastNumberedForm - 1;
    QString name;
    for (; resume < kForms; ++resume) {
        name = assembleHashed(basis, hash, resume);
        if (!taken_.contains(name) && !numberedGiven(name, basis.extension)) {
            break;
        }
    }
    // More names of one extension than a file system holds would leave the last form taken.
    const quint32 index = std::min(resume, kForms - 1);
    resume = index + 1;
    name = assembleHashed(basis, hash, index);
    taken_.insert(name);
    return {kLastNumberedForm + 1 + index, std::move(name)};
}

// Whether `shortName`, a hashed form, was given already as a numbered name: numbered names are
// given in order within their group, so it was if its group has counted up to its number.
bool ShortNameNumbers::numberedGiven(const QString& shortName, const QString& extension) const {
    const qsizetype tilde = shortName.indexOf(u'~');
    const qsizetype dot = shortName.indexOf(u'.', tilde);
    const QStringView digits =
        QStringView(shortName).mid(tilde + 1, dot < 0 ? -1 : dot - tilde - 1);
    const quint32 number = digits.toUInt();
    const auto found = counts_.constFind(groupOf(extension, digits.size(), shortName.left(tilde)));
    return found != counts_.constEnd() && *found >= number;
}

}  // namespace ostrivel
