#pragma once

#include <QString>
#include <QStringList>

#include "engine/page_device.h"

namespace ostrivel {

// `text` less as many characters from its end as it takes to be at most `width` wide in the
// device's current font; empty when nothing of it fits. A surrogate pair goes as one character.
// The width of what is left goes to `cutWidth` when given.
QString cutToWidth(QString text, int width, PageDevice& device, int* cutWidth = nullptr);

// `text` broken into lines at most `width` wide in the device's current font, all of it kept: a
// line ends after the last "/" that leaves it at least half full, else after the last blank that
// does, else after the last character that fits. Every line holds at least one character, so a
// width too small for any character still breaks the text into lines of one.
QStringList breakIntoLines(const QString& text, int width, PageDevice& device);

}  // namespace ostrivel
