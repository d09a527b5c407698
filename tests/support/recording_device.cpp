// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/recording_device.h"

#include <QRect>

#include "engine/common/errors.h"

namespace ostrivel::testing {

void RecordingDevice::begin() {
    // A refused job throws before anything changes, so `begun`, `page` and the transcript stay as
    // they were.
    if (failBegin) {
        throw EngineError(QString::fromLatin1(kPrinterNotValid));
    }
    open = true;
    // Only the page number restarts; texts, marks and transcript carry over, so after two jobs
    // onPage(1) returns the first pages of both.
    page = 1;
    ++begun;
    transcript << QStringLiteral("begin");
}

void RecordingDevice::newPage() {
    ++page;
    transcript << QStringLiteral("page %1").arg(page);
}

void RecordingDevice::finish() {
    open = false;
    ++ended;
    transcript << QStringLiteral("end");
}

void RecordingDevice::abort() {
    open = false;
    ++aborted;
    transcript << QStringLiteral("abort");
}

void RecordingDevice::setFontName(const QString& name) {
    // An empty name keeps the current face, yet the call still enters the transcript as font "".
    if (!name.isEmpty()) {
        fontName = name;
    }
    transcript << QStringLiteral("font \"%1\"").arg(name);
}

void RecordingDevice::setFontSize(int points) {
    fontSize = points;
    transcript << QStringLiteral("size %1").arg(points);
}

void RecordingDevice::setBold(bool on) {
    bold = on;
    transcript << (on ? QStringLiteral("bold on") : QStringLiteral("bold off"));
}

void RecordingDevice::markDirectory(const QString& path, int y) {
    marks.push_back({page, y, path});
}

void RecordingDevice::drawText(int x, int y, const QString& text) {
    // The count is of texts recorded, and a throwing call records none: with 3, the third call
    // throws at size 2, and so does each later one while `texts` stays unchanged.
    if (throwOnTextNumber > 0 && static_cast<int>(texts.size()) + 1 == throwOnTextNumber) {
        throw EngineError(QStringLiteral("device failure"));
    }
    texts.push_back({page, x, y, bold, text});
    // The text goes in last, so a "%1" inside it is not taken for a placeholder.
    transcript << QStringLiteral("text %1,%2 \"%3\"").arg(x).arg(y).arg(text);
}

int RecordingDevice::printableWidth() const {
    return sheet.paintRectPixels(resolution).width();
}

int RecordingDevice::printableHeight() const {
    return sheet.paintRectPixels(resolution).height();
}

// Rounded as the size grows, so 12 points make a 10-pixel character 12 pixels wide.
int RecordingDevice::scaled(int pixels) const {
    // With scaling on, sizes are 0 until a font size is set, since (10 * 0 + 5) / 10 is 0.
    return scaleWithFontSize ? (pixels * fontSize + 5) / 10 : pixels;
}

int RecordingDevice::textWidth(const QString& text) {
    // Counts UTF-16 units, so a character outside the BMP is two wide.
    return static_cast<int>(text.size()) * scaled(charWidth);
}

int RecordingDevice::textHeight(const QString& text) {
    return text.isEmpty() ? 0 : scaled(textHeightPx);
}

std::vector<DrawnText> RecordingDevice::onPage(int number) const {
    std::vector<DrawnText> result;
    for (const auto& t : texts) {
        if (t.page == number) {
            result.push_back(t);
        }
    }
    return result;
}

QStringList RecordingDevice::strings() const {
    QStringList result;
    for (const auto& t : texts) {
        result << t.text;
    }
    return result;
}

}  // namespace ostrivel::testing
