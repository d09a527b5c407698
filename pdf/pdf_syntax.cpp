// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_syntax.h"

#include <charconv>
#include <cmath>

namespace ostrivel::pdf {

void appendInteger(std::string& out, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

namespace {

// Appends `units` / 10^decimals.
void appendScaled(std::string& out, int64_t units, int decimals, int64_t scale) {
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

void appendHex4(std::string& out, uint32_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[(value >> 12) & 15]);
    out.push_back(kDigits[(value >> 8) & 15]);
    out.push_back(kDigits[(value >> 4) & 15]);
    out.push_back(kDigits[value & 15]);
}

std::string textString(const QString& text) {
    std::string out = "<FEFF";
    for (const QChar c : text) {
        appendHex4(out, c.unicode());
    }
    out.push_back('>');
    return out;
}

}  // namespace ostrivel::pdf
