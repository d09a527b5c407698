// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/emoji_sequences.h"

#include <unicode/uchar.h>

namespace ostrivel {

namespace {

constexpr char32_t kJoiner = 0x200d;
constexpr char32_t kTextSelector = 0xfe0e;
constexpr char32_t kEmojiSelector = 0xfe0f;
constexpr char32_t kKeycapMark = 0x20e3;

bool has(char32_t c, UProperty property) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), property) != 0;
}

bool isSelector(char32_t c) {
    return c == kTextSelector || c == kEmojiSelector;
}

bool isKeycapBase(char32_t c) {
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

// An emoji whose look a presentation selector chooses: not a skin tone or a flag's letter,
// which only ever follow or pair with another.
bool takesSelector(char32_t c) {
    return c > 0x7f && has(c, UCHAR_EMOJI) && !has(c, UCHAR_EMOJI_MODIFIER) &&
           !has(c, UCHAR_REGIONAL_INDICATOR);
}

bool selectorBelongs(const std::vector<char32_t>& points, std::size_t at) {
    if (at == 0) {
        return false;
    }
    const char32_t before = points[at - 1];
    if (takesSelector(before)) {
        return true;
    }
    return isKeycapBase(before) && points[at] == kEmojiSelector && at + 1 < points.size() &&
           points[at + 1] == kKeycapMark;
}

}  // namespace

std::vector<bool> partsOfEmojiSequences(const std::vector<char32_t>& points) {
    std::vector<bool> parts(points.size(), false);
    bool elementEnds = false;  // the points so far end an emoji that a joiner may follow
    for (std::size_t at = 0; at < points.size(); ++at) {
        const char32_t c = points[at];
        if (isSelector(c)) {
            parts[at] = selectorBelongs(points, at);
            elementEnds = parts[at] && elementEnds;
        } else if (c == kJoiner) {
            parts[at] = elementEnds && at + 1 < points.size() &&
                        has(points[at + 1], UCHAR_EXTENDED_PICTOGRAPHIC);
            elementEnds = false;
        } else {
            elementEnds = has(c, UCHAR_EXTENDED_PICTOGRAPHIC) ||
                          (elementEnds && has(c, UCHAR_EMOJI_MODIFIER));
        }
    }
    return parts;
}

}  // namespace ostrivel
