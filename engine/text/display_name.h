// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ostrivel {

// A name (or a path of names) as the printout, the status bar and the window's lists show it,
// so that no name can pass for another or change what stands around it. Each character that
// would print as nothing, break the line or reorder the text becomes U+FFFD, as bytes that are
// not UTF-8 already do: control characters (C0, DEL, C1), the line and paragraph separators,
// the bidirectional formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069), every other default-ignorable code point (U+00AD, U+200B to U+200D, U+2060 to
// U+2064, U+FEFF, the variation selectors and the like) and lone surrogates (among them the
// escapes of path_text.h). The joiners, presentation selectors and tags inside an emoji sequence
// are parts of the emoji that they print as, not characters standing alone, and stay
// (see partsOfEmojiSequences). Everything else, letters of right-to-left scripts included, stays
// as it is, in composed form (NFC), so a name stored decomposed shows as one stored composed; the
// page device lays each text out as a left-to-right paragraph of its own.
QString displayName(const QString& name);

// Whether displayName replaces the code point `c` where it stands alone, outside an emoji
// sequence.
bool isReplacedForDisplay(char32_t c);

}  // namespace ostrivel
