// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <ostream>
#include <vector>

#include "engine/common/counts.h"
#include "engine/listing/text_format.h"
#include "tests/support/fake_host.h"
#include "tests/support/qt_printers.h"
#include "tests/support/recording_device.h"

namespace ostrivel {
inline void PrintTo(const Counts& counts, std::ostream* out) {
    *out << '{' << countText(counts.files, u',').toStdString() << " files, "
         << countText(counts.bytes, u',').toStdString() << " bytes}";
}
}  // namespace ostrivel

namespace ostrivel::testing {

inline bool isHeadingLine(const DrawnText& t) {
    return t.text.startsWith(u"Directory of ") || t.text.startsWith(u"Page ");
}

// What both engine rigs share: settings of type `Settings`, a host, the recording device, and
// ways to read what was drawn without the page headings.
template <class Settings>
struct RigBase {
    // The drawn texts that are neither heading line.
    QStringList bodyTexts() const {
        QStringList body;
        for (const DrawnText& t : device.texts) {
            if (!isHeadingLine(t)) {
                body << t.text;
            }
        }
        return body;
    }
    // The directory lines drawn, in order: bold texts that are neither headings nor subtotals.
    QStringList directoryLines() const {
        QStringList lines;
        for (const DrawnText& t : device.texts) {
            if (t.bold && !isHeadingLine(t) && !t.text.contains(u" files;  ")) {
                lines << t.text;
            }
        }
        return lines;
    }
    const DrawnText* findText(const QString& prefix) const {
        for (const DrawnText& t : device.texts) {
            if (t.text.startsWith(prefix)) {
                return &t;
            }
        }
        return nullptr;
    }
    // The texts drawn from `from` on.
    std::vector<DrawnText> textsFrom(std::size_t from) const {
        return {device.texts.begin() + static_cast<std::ptrdiff_t>(from), device.texts.end()};
    }

    Settings settings;
    FakeHost host;
    RecordingDevice device;
};

}  // namespace ostrivel::testing
