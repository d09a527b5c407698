// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/short_name.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>

namespace ostrivel {

namespace {

// The punctuation an 8.3 name may hold besides letters and digits.
constexpr std::string_view kShortPunctuation = "!#$%&'()-@^_`{}~";

constexpr std::array<bool, 128> shortNameChars() {
    std::array<bool, 128> table{};
    for (char c = 'A'; c <= 'Z'; ++c) {
        table[static_cast<unsigned char>(c)] = true;
        table[static_cast<unsigned char>(c - 'A' + 'a')] = true;
    }
    for (char c = '0'; c <= '9'; ++c) {
        table[static_cast<unsigned char>(c)] = true;
    }
    for (const char c : kShortPunctuation) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}

constexpr std::array<bool, 128> kShortNameChars = shortNameChars();

bool isShortNameChar(char16_t c) {
    return c < 0x80 && kShortNameChars[c];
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

// The characters a generated name takes from the name part: "~" and at least one digit leave
// room for six at most.
constexpr qsizetype kNamePartKept = 6;
constexpr qsizetype kExtensionKept = 3;

// Upper case, blanks and dots dropped, other characters an 8.3 name cannot hold as "_"; a
// character outside the BMP is one character. Cleaned text is ASCII, so it fits a std::string
// without allocating; only its first `keep` characters are made.
std::string cleaned(QStringView part, qsizetype keep) {
    std::string out;
    for (qsizetype i = 0; i < part.size() && std::ssize(out) < keep; ++i) {
        const QChar c = part[i];
        if (c == u' ' || c == u'.') {
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < part.size() && part[i + 1].isLowSurrogate()) {
            ++i;
        }
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') {
            out += static_cast<char>(u - u'a' + u'A');
        } else {
            out += isShortNameChar(u) ? static_cast<char>(u) : '_';
        }
    }
    return out;
}

// What a generated name takes of a long name: the leading characters of its cleaned name part
// and its cleaned extension.
struct Basis {
    std::string name;  // at most kNamePartKept characters
    std::string extension;
};

// The cleaned name part and extension of `longName`; leading dots belong to neither.
Basis basisOf(QStringView longName) {
    QStringView rest(longName);
    while (rest.startsWith(u'.')) {
        rest = rest.mid(1);
    }
    const qsizetype dot = rest.lastIndexOf(u'.');
    if (dot < 0) {
        return {cleaned(rest, kNamePartKept), {}};
    }
    return {cleaned(rest.left(dot), kNamePartKept), cleaned(rest.mid(dot + 1), kExtensionKept)};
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
std::string_view cut(std::string_view name, qsizetype width) {
    return name.substr(0, static_cast<size_t>(std::max<qsizetype>(0, 7 - width)));
}

void appendExtension(std::string& text, const Basis& basis) {
    if (!basis.extension.empty()) {
        text += '.';
        text += basis.extension;
    }
}

// At most twelve characters: no allocation.
std::string assemble(const Basis& basis, quint32 number) {
    std::string text(cut(basis.name, digitCount(number)));
    text += '~';
    std::array<char, 10> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), number).ptr;
    text.append(digits.begin(), end);
    appendExtension(text, basis);
    return text;
}

QString latin1Text(const std::string& text) {
    return QString::fromLatin1(text.data(), std::ssize(text));
}

// FNV-1a over the UTF-16 units of the whole long name, folded to 16 bits: stable from run to
// run, unlike qHash.
quint16 nameHash(QStringView longName) {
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
std::string hashedPrefix(const Basis& basis, quint32 round) {
    if (round == 0) {
        return basis.name.substr(0, 2);
    }
    static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr quint32 size = sizeof(kAlphabet) - 1;
    const quint32 pair = (round - 1) % (size * size);
    return {kAlphabet[pair / size], kAlphabet[pair % size]};
}

// The `index`-th hashed form (from 0) of a name: its digit first, then the hash values after
// the name's own, then the rounds of leading characters.
std::string assembleHashed(const Basis& basis, quint16 hash, quint32 index) {
    const quint32 digit = 1 + index % kDigits;
    const quint32 step = index / kDigits;
    const auto value = static_cast<quint16>((hash + step) % kHashValues);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = hashedPrefix(basis, step / kHashValues);
    for (int shift = 12; shift >= 0; shift -= 4) {
        text += kHex[(value >> shift) & 0xfU];
    }
    text += '~';
    text += static_cast<char>('0' + digit);
    appendExtension(text, basis);
    return text;
}

// The characters of a cleaned name, each given a number from 1 in six bits: 0 is none.
constexpr std::string_view kCleanedChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&'()-@^_`{}~";
static_assert(kCleanedChars.size() < 64);

constexpr std::array<quint8, 128> cleanedCodes() {
    std::array<quint8, 128> codes{};
    for (size_t i = 0; i < kCleanedChars.size(); ++i) {
        codes[static_cast<unsigned char>(kCleanedChars[i])] = static_cast<quint8>(i + 1);
    }
    return codes;
}

constexpr std::array<quint8, 128> kCleanedCodes = cleanedCodes();

// Up to `places` characters of cleaned text in six bits each, the first highest; shorter texts
// end in zeros, so no two texts give the same number.
quint64 packed(std::string_view text, size_t places) {
    quint64 value = 0;
    for (size_t i = 0; i < places; ++i) {
        const quint8 code =
            i < text.size() ? kCleanedCodes[static_cast<unsigned char>(text[i]) & 0x7f] : 0;
        value = (value << 6) | code;
    }
    return value;
}

// The counting group of a numbered name part of `width` digits: the extension (three
// characters at most), the width (one to seven) and the part (six characters at most), packed
// in 57 bits.
quint64 groupOf(std::string_view extension, qsizetype width, std::string_view part) {
    return (packed(extension, kExtensionKept) << 39) | (static_cast<quint64>(width) << 36) |
           packed(part, kNamePartKept);
}

}  // namespace

bool isShortName(const QString& name) {
    // Eight characters, a dot and three: most long names are told by their length alone.
    if (name.size() > 12) {
        return false;
    }
    const qsizetype dot = name.indexOf(u'.');
    if (dot < 0) {
        return isShortPart(name, 8);
    }
    return isShortPart(QStringView(name).left(dot), 8) &&
           isShortPart(QStringView(name).mid(dot + 1), 3);
}

QString generatedShortName(const QString& longName, quint32 number) {
    if (number > kLastNumberedForm) {
        return latin1Text(
            assembleHashed(basisOf(longName), nameHash(longName), number - kLastNumberedForm - 1));
    }
    return latin1Text(assemble(basisOf(longName), number));
}

void ShortNameNumbers::noteExisting(const QString& name) {
    // An 8.3 name is ASCII.
    if (name.size() <= 12 && name.contains(u'~') && isShortName(name)) {
        taken_.insert(name.toUpper().toStdString());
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
        std::string name = assemble(basis, number);
        if (taken_.empty() || !taken_.contains(name)) {
            return {number, latin1Text(name)};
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
        hashResume_[basis.extension + '/' + basis.name.substr(0, 2) + '/' + std::to_string(hash)];
    constexpr quint32 kForms = std::numeric_limits<quint32>::max() - kLastNumberedForm - 1;
    for (; resume < kForms; ++resume) {
        const std::string name = assembleHashed(basis, hash, resume);
        if (!taken_.contains(name) && !numberedGiven(name, basis.extension)) {
            break;
        }
    }
    // More names of one extension than a file system holds would leave the last form taken.
    const quint32 index = std::min(resume, kForms - 1);
    resume = index + 1;
    std::string name = assembleHashed(basis, hash, index);
    QString text = latin1Text(name);
    taken_.insert(std::move(name));
    return {kLastNumberedForm + 1 + index, std::move(text)};
}

// Whether `shortName`, a hashed form, was given already as a numbered name: numbered names are
// given in order within their group, so it was if its group has counted up to its number.
bool ShortNameNumbers::numberedGiven(std::string_view shortName, std::string_view extension) const {
    // The name part holds no dot, and its number follows its last "~": the leading characters
    // taken from the long name may hold a "~" of their own.
    const std::string_view namePart = shortName.substr(0, shortName.find('.'));
    const size_t tilde = namePart.rfind('~');
    const std::string_view digits = namePart.substr(tilde + 1);
    quint32 number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    const auto found =
        counts_.constFind(groupOf(extension, std::ssize(digits), namePart.substr(0, tilde)));
    return found != counts_.constEnd() && *found >= number;
}

}  // namespace ostrivel
