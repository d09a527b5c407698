// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringView>
#include <vector>

namespace ostrivel {

// Whether `text` must be shaped to read right: it holds a combining mark, which has to be placed
// on its base letter, or a letter of a script whose letters join or change with their
// neighbours (Arabic, Syriac, the Indic scripts, Thai, Mongolian and the like). Texts of Latin,
// Greek, Cyrillic, Hebrew letters, CJK and the like read right drawn letter by letter.
bool needsShaping(const QString& text);

// Whether `text` holds a slash and a right-to-left character: a path with a right-to-left name.
bool isPathWithRightToLeft(const QString& text);

// The names between the slashes of `text`, and each slash, in order: "/a b/c" gives "/", "a b",
// "/", "c". The page device lays out each piece of a path with a right-to-left name as a
// paragraph of its own, so that no name's letters, digits or blanks join a neighbour's and the
// names keep their order from left to right.
std::vector<QStringView> piecesBetweenSlashes(const QString& text);

}  // namespace ostrivel
