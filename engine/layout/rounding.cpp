// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/rounding.h"

#include <bit>
#include <limits>

namespace ostrivel {

namespace {

using u128 = unsigned __int128;

// Computes with 64-bit significands on 128-bit integers. Products and sums are formed exactly and
// pass through normalised, which rounds them to 64 bits; roundedToInteger then rounds once more,
// to a whole pixel. The two functions at the end chain these steps, so their order of operations
// is part of the result.
int bitLength(u128 value) {
    const auto high = static_cast<quint64>(value >> 64);
    if (high != 0) {
        return 128 - std::countl_zero(high);
    }
    return 64 - std::countl_zero(static_cast<quint64>(value));
}

}  // namespace

Extended Extended::normalised(u128 value, int exponent) {
    if (value == 0) {
        return Extended(0, 0);
    }
    const int length = bitLength(value);
    if (length <= 64) {
        const int shift = 64 - length;
        return Extended(static_cast<quint64>(value << shift), exponent - shift);
    }
    const int shift = length - 64;
    u128 kept = value >> shift;
    // The shift is at least 1 here, so `half` is well defined; an exact tie goes to the even
    // neighbour.
    const u128 dropped = value & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    if (dropped > half || (dropped == half && (kept & 1) != 0)) {
        ++kept;
    }
    int scaled = exponent + shift;
    // Rounding up 2^64 - 1 carries into a 65th bit, which the cast below would cut to 0; halving
    // is exact.
    if (kept == (u128{1} << 64)) {
        kept >>= 1;
        ++scaled;
    }
    return Extended(static_cast<quint64>(kept), scaled);
}

Extended operator*(const Extended& a, const Extended& b) {
    return Extended::normalised(u128{a.significand_} * b.significand_, a.exponent_ + b.exponent_);
}

Extended operator+(const Extended& a, const Extended& b) {
    // Zero has exponent 0 and could pass for the larger value: against 0.25, with exponent -65,
    // the distance is 65 and the sum would be lost.
    if (a.significand_ == 0) {
        return b;
    }
    if (b.significand_ == 0) {
        return a;
    }
    const Extended& high = a.exponent_ >= b.exponent_ ? a : b;
    const Extended& low = a.exponent_ >= b.exponent_ ? b : a;
    const int distance = high.exponent_ - low.exponent_;
    if (distance > 64) {
        // The smaller value is below half a unit in the last place of the larger one.
        return high;
    }
    // At most 128 bits: (2^64 - 1) × 2^64 + (2^64 - 1) = 2^128 - 1.
    return Extended::normalised((u128{high.significand_} << distance) + low.significand_,
                                low.exponent_);
}

qint64 Extended::roundedToInteger() const {
    if (significand_ == 0 || exponent_ < -64) {
        return 0;  // below one half
    }
    if (exponent_ >= 0) {
        // At least 2^63: no length on a page comes near this.
        return std::numeric_limits<qint64>::max();
    }
    const int shift = -exponent_;
    u128 whole = u128{significand_} >> shift;
    const u128 fraction = u128{significand_} & ((u128{1} << shift) - 1);
    const u128 half = u128{1} << (shift - 1);
    // 37.5 becomes 38 since 37 is odd, while 36.5 stays 36.
    if (fraction > half || (fraction == half && (whole & 1) != 0)) {
        ++whole;
    }
    return static_cast<qint64>(whole);
}

int roundedProduct(int value, const Extended& factor) {
    // Negating in unsigned arithmetic also holds for the lowest int.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(static_cast<qint64>(value))
                                        : static_cast<quint64>(value);
    const qint64 rounded = (Extended::integer(magnitude) * factor).roundedToInteger();
    return static_cast<int>(value < 0 ? -rounded : rounded);
}

int roundedColumnStart(int pixelsX, int column, const Extended& pitch) {
    Q_ASSERT(pixelsX >= 0 && column >= 1);
    const Extended pixels = Extended::integer(static_cast<quint64>(pixelsX));
    const Extended steps = Extended::integer(static_cast<quint64>(column - 1));
    // At 300 pixels per inch with pitch 3.75, column 2 starts at 150 + 1125 = 1275; column 1 gets
    // the margin alone.
    const Extended start = factors::kHalf * pixels + steps * pitch * pixels;
    return static_cast<int>(start.roundedToInteger());
}

}  // namespace ostrivel
