#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <ostream>
#include <vector>

#include "engine/print_engine.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/recording_device.h"

// How a failed expectation shows a QString.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace ostrivel::testing {

// An engine on the recording device with an open job and metrics set by hand, so the layout of
// a block can be checked without the measurement: 300 pixels per inch, lines 60 apart, the left
// margin at 150 and the first line below a heading at 330.
struct EngineRig {
    static constexpr int kLeft = 150;
    static constexpr int kFirstLine = 330;
    static constexpr int kLine = 60;
    static constexpr int kBottom = 3000;

    explicit EngineRig(FileSystem& fileSystem) : engine(settings, host, device, fileSystem) {
        device.begin();
        PrintState& s = engine.state();
        s.pixelsX = 300;
        s.pixelsY = 300;
        s.lineHeight = kLine;
        s.columnGap = 30;
        s.shortNameWidth = 120;
        s.longNameWidth = 200;
        s.sizeWidth = 130;
        s.dateWidth = 170;
        s.curX = kLeft;
        s.curY = kFirstLine;
        s.pageNum = 1;
    }

    PrintState& state() { return engine.state(); }

    // The texts drawn from `from` on.
    std::vector<DrawnText> textsFrom(std::size_t from) const {
        return {device.texts.begin() + static_cast<std::ptrdiff_t>(from), device.texts.end()};
    }
    // The directory lines drawn, in order: bold texts that are neither headings nor subtotals.
    QStringList directoryLines() const {
        QStringList lines;
        for (const DrawnText& t : device.texts) {
            if (t.bold && !t.text.startsWith(u"Directory of ") && !t.text.startsWith(u"Page ") &&
                !t.text.contains(u" files;  ")) {
                lines << t.text;
            }
        }
        return lines;
    }

    FakeSettings settings;
    FakeHost host;
    RecordingDevice device;
    PrintEngine engine;
};

// 5 March 1997, 14:07 in the tests' time zone (UTC).
inline qint64 march1997() {
    return QDateTime(QDate(1997, 3, 5), QTime(14, 7), QTimeZone::utc()).toSecsSinceEpoch();
}

}  // namespace ostrivel::testing
