// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace ostrivel {

// Page lengths come from products such as "0.15 × pixelsX" that the listing has always formed in
// x87 extended precision (a 64-bit significand): each factor is the nearest extended value, each
// product and sum is rounded to 64 significant bits, and the result is then rounded to an
// integer, halves to even. A factor like 0.15 is held a little above the decimal, which decides
// some halves (52.5 at 350 ppi becomes 53). Hardware long double is not that format everywhere,
// so the arithmetic is done exactly on integers and gives the same pixels on every processor.
//
// Only non-negative values: every length the listing computes is one.
class Extended {
  public:
    // The nearest extended value to numerator / denominator, ties to even.
    static constexpr Extended ratio(quint64 numerator, quint64 denominator) {
        using u128 = unsigned __int128;
        if (numerator == 0 || denominator == 0) {
            return {};
        }
        // Scale numerator / denominator by 2^-exponent into [2^63, 2^64).
        int exponent = 0;
        u128 num = numerator;
        u128 den = denominator;
        while (num / den >= (u128{1} << 64)) {
            den <<= 1;
            ++exponent;
        }
        while (num / den < (u128{1} << 63)) {
            num <<= 1;
            --exponent;
        }
        u128 quotient = num / den;
        const u128 twice = (num % den) * 2;
        if (twice > den || (twice == den && (quotient & 1) != 0)) {
            ++quotient;
        }
        if (quotient == (u128{1} << 64)) {
            quotient >>= 1;
            ++exponent;
        }
        return Extended(static_cast<quint64>(quotient), exponent);
    }
    static constexpr Extended integer(quint64 value) { return ratio(value, 1); }

    // value = significand × 2^exponent; the significand has its top bit set (or is 0).
    constexpr quint64 significand() const { return significand_; }
    constexpr int exponent() const { return exponent_; }

    // Product and sum as the extended unit forms them: exact, then rounded to 64 bits.
    friend Extended operator*(const Extended& a, const Extended& b);
    friend Extended operator+(const Extended& a, const Extended& b);

    // The nearest integer, halves to even.
    qint64 roundedToInteger() const;

    friend constexpr bool operator==(const Extended&, const Extended&) = default;

  private:
    // Rounds value × 2^exponent to the nearest extended value, ties to even.
    static Extended normalised(unsigned __int128 value, int exponent);

    constexpr Extended() = default;
    constexpr Extended(quint64 significand, int exponent)
        : significand_(significand), exponent_(exponent) {}

    quint64 significand_ = 0;
    int exponent_ = 0;
};

// The factors of the page geometry, in inches or as plain ratios.
namespace factors {
inline constexpr Extended kHalf = Extended::ratio(1, 2);                    // the margins
inline constexpr Extended kOneAndThreeQuarters = Extended::ratio(7, 4);     // four-column pitch
inline constexpr Extended kThreeAndThreeQuarters = Extended::ratio(15, 4);  // two-column pitch
inline constexpr Extended kLineSpacing = Extended::ratio(6, 5);  // 1.2: line height over text
inline constexpr Extended kColumnGap = Extended::ratio(3, 20);   // 0.15 inch after each field
}  // namespace factors

// Round(value × factor). Negative values round as their magnitude does, with the sign kept.
int roundedProduct(int value, const Extended& factor);

// Round(inches × pixelsPerInch): a length of `inches` in device pixels.
inline int roundedInches(int pixelsPerInch, const Extended& inches) {
    return roundedProduct(pixelsPerInch, inches);
}

// Round(0.5 × pixelsX + (column − 1) × pitch × pixelsX): the x where column `column` (from 1)
// starts, half an inch in plus `column − 1` pitches. Each product and the sum are formed in
// extended precision, in that order; for the pitches 1.75 and 3.75 all of it is exact.
int roundedColumnStart(int pixelsX, int column, const Extended& pitch);

}  // namespace ostrivel
