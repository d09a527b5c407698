// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace ostrivel {

// Which of the code points `points` are the invisible parts of an emoji sequence, and so print
// as part of the emoji rather than as characters of their own: a presentation selector (U+FE0E,
// U+FE0F) right after an emoji that takes one (after a keycap's digit, "#" or "*" only where the
// keycap's mark U+20E3 follows), and a zero-width joiner between two emoji of a ZWJ sequence (each
// a pictograph with its selector or skin tone). A joiner or selector anywhere else, alone or at a
// sequence's end, is none. The tags of a flag are none either: no face here draws them, and they
// could spell out text that does not show.
std::vector<bool> partsOfEmojiSequences(const std::vector<char32_t>& points);

}  // namespace ostrivel
