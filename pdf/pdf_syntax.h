// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ostrivel::pdf {

// Appends `value` with at most `decimals` digits after the point, trailing zeros left out.
void appendNumber(std::string& out, double value, int decimals = 4);
// Appends a value in 1/64 units exactly ("12.015625", "-3.5", "7").
void appendSixtyFourths(std::string& out, int64_t value);
void appendInteger(std::string& out, int64_t value);
// Appends a value in thousandths ("-12.5" for -12500).
void appendThousandths(std::string& out, int64_t value);
// Appends four upper-case hex digits.
void appendHex4(std::string& out, uint32_t value);
// Appends the start of stream object `number`, up to where its `length` bytes of data begin:
// `dictionary` holds the entries besides the length. kStreamObjectEnd follows the data.
void appendStreamObjectStart(std::string& out, int number, std::string_view dictionary,
                             std::size_t length);
inline constexpr std::string_view kStreamObjectEnd = "\nendstream\nendobj\n";
// A text string for the document's own texts (titles, bookmarks): UTF-16BE with its byte
// order mark, in hex, so that any name survives whatever bytes it holds.
std::string textString(const QString& text);

}  // namespace ostrivel::pdf
