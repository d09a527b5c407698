// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace ostrivel {

// File names are bytes, and not every name is UTF-8. A path held as a QString must still open
// the directory it names, so paths travel in a lossless form: valid UTF-8 decodes as usual and
// every byte that is not part of valid UTF-8 becomes the lone surrogate U+DC00 + byte, which
// bytesFromPath turns back into that byte.
QString pathFromBytes(const QByteArray& bytes);
// UTF-8 as text, U+FFFD for what is not UTF-8, a byte order mark kept as the U+FEFF it is.
QString utf8Text(const char* bytes, qsizetype size);
QByteArray bytesFromPath(const QString& path);

// The path as a user sees it: each byte that is not UTF-8 shown as U+FFFD, and the names in it
// shown as displayName shows them.
QString displayPath(const QString& path);
// `path` as a name's text holds it, for matching against names: each byte escape (a lone
// surrogate) becomes U+FFFD, as a byte that is not UTF-8 does in a name; nothing else changes, so
// a pattern with a byte order mark or a decomposed letter matches only the names that hold them.
QString matchingText(const QString& path);

}  // namespace ostrivel
