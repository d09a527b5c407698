// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_syntax.h"

#include <charconv>
#include <cmath>

namespace ostrivel::pdf {

// Turns numbers, text and stream headers into PDF syntax, appended to the caller's string or, for
// text strings, returned as a new one. Fractions are first made whole numbers of a small unit and
// then written digit by digit, so neither an exponent nor a locale's decimal comma can appear.
void appendStreamObjectStart(std::string& out, int number, std::string_view dictionary,
                             std::size_t length) {
    appendInteger(out, number);
    out += " 0 obj\n<<";
    out += dictionary;
    out += "/Length ";
    appendInteger(out, static_cast<int64_t>(length));
    out += ">>\nstream\n";
}

void appendInteger(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

namespace {

// Appends `units` / 10^decimals.
void appendScaled(std::string& out, int64_t units, int decimals, int64_t scale) {
    // The sign goes out first, since a whole part of 0 would lose it: -500 thousandths is "-0.5".
    if (units < 0) {
        out.push_back('-');
        units = -units;
    }
    appendInteger(out, units / scale);
    int64_t fraction = units % scale;
    if (fraction == 0) {
        return;
    }
    out.push_back('.');
    // Starts at the tenths and keeps zeros after the point: 15625 at scale 1000000 gives "015625".
    // It stops when nothing is left, so 500 at scale 1000 gives just "5".
    int64_t digit = scale / 10;
    for (int i = 0; i < decimals && fraction != 0; ++i) {
        out.push_back(static_cast<char>('0' + fraction / digit));
        fraction %= digit;
        digit /= 10;
    }
}

}  // namespace

void appendNumber(std::string& out, double value, int decimals) {
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // Rounding to an integer first means a tiny negative value prints as "0", not "-0": -0.00004
    // at four decimals is -0.4 units, which rounds to 0.
    appendScaled(out, std::llround(value * static_cast<double>(scale)), decimals, scale);
}

void appendThousandths(std::string& out, int64_t value) {
    appendScaled(out, value, 3, 1000);
}

void appendSixtyFourths(std::string& out, int64_t value) {
    // Most positions are whole pixels.
    if (value % 64 == 0) {
        appendInteger(out, value / 64);
        return;
    }
    // 1/64 = 0.015625: six decimals hold every such value exactly.
    appendScaled(out, value * 15625, 6, 1000000);
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes exactly four digits with no terminator and returns the place after them; the caller
// provides the room. Bits above the low 16 are dropped.
char* putHex4(char* at, uint32_t value) {
    at[0] = kHexDigits[(value >> 12) & 15];
    at[1] = kHexDigits[(value >> 8) & 15];
    at[2] = kHexDigits[(value >> 4) & 15];
    at[3] = kHexDigits[value & 15];
    return at + 4;
}

}  // namespace

void appendHex4(std::string& out, uint32_t value) {
    char digits[4];
    putHex4(digits, value);
    out.append(digits, 4);
}

// Every directory's bookmark has one, with its whole path: the digits go in place.
std::string textString(const QString& text) {
    // Five characters of opening, four per UTF-16 unit and one closing '>', which the fill already
    // puts in place. "Ab" takes 14: "<FEFF00410062>".
    std::string out(5 + 4 * static_cast<std::size_t>(text.size()) + 1, '>');
    out.replace(0, 5, "<FEFF");
    char* at = out.data() + 5;
    for (const QChar c : text) {
        at = putHex4(at, c.unicode());
    }
    return out;
}

}  // namespace ostrivel::pdf
