// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "engine/layout/page_device.h"

namespace ostrivel {

// `text` less as many characters from its end as it takes to be at most `width` wide in the
// device's current font; empty when nothing of it fits. A surrogate pair goes as one character.
// The width of what is left goes to `cutWidth` when given.
QString cutToWidth(QString text, int width, PageDevice& device, int* cutWidth = nullptr);

// `text` broken into lines at most `width` wide in the device's current font, all of it kept: a
// line ends after the last "/" that fits (unless that "/" would stand alone on it), else after the
// last blank that leaves it at least half full, else after the last character that fits. Every line
// holds at least one character, so a width too small for any character still breaks the text into
// lines of one.
QStringList breakIntoLines(const QString& text, int width, PageDevice& device);

// `pieces` (each a word with the blanks after it) joined into lines at most `width` wide: a line
// ends only between two pieces, and the blanks at its end are left out. A piece wider than a
// line on its own is broken as breakIntoLines breaks it.
QStringList breakBetweenWords(const QStringList& pieces, int width, PageDevice& device);

// The words of `text`, each with the blanks that follow it, for breakBetweenWords.
QStringList wordsOf(const QString& text);

// The longest end of `text` that, after `prefix`, is at most `width` wide, starting at a "/"
// where one stands in its first half; at least its last character.
QString endToWidth(const QString& text, const QString& prefix, int width, PageDevice& device);

}  // namespace ostrivel
