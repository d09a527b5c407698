// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <vector>

#include "engine/layout/page_sink.h"
#include "engine/layout/page_writer.h"
#include "engine/listing/directory_block.h"
#include "engine/run/listing_run.h"
#include "engine/run/run_state.h"
#include "tests/engine/rig_base.h"
#include "tests/support/fake_file_system.h"
#include "tests/support/fake_settings.h"

namespace ostrivel::testing {

// The engine's parts on the recording device with an open job and metrics set by hand, so the
// layout of a block can be checked without the measurement: 300 pixels per inch on the device's
// sheet (Letter held upright, printable to its edges), lines 60 apart, the left margin at 150 and
// the first line below a heading at 330.
struct EngineRig : RigBase<FakeSettings> {
    static constexpr int kLeft = 150;
    static constexpr int kFirstLine = 330;
    static constexpr int kLine = 60;
    static constexpr int kBottom = 3000;

    explicit EngineRig(FileSystem& fileSystem)
        : block(settings, host, fileSystem, sink, run_.cancelled, run_.totals),
          run(settings, host, fileSystem, run_, sink, block, unreadable) {
        device.begin();
        PageState& s = writer.state();
        s.pixelsX = 300;
        s.pixelsY = 300;
        s.printableWidth = device.printableWidth();
        s.printableHeight = device.printableHeight();
        s.lineHeight = kLine;
        s.columnGap = 30;
        s.shortNameWidth = 120;
        s.longNameWidth = 200;
        s.sizeWidth = 130;
        s.dateWidth = 170;
        s.attrWidth = 40;
        s.curX = kLeft;
        s.curY = kFirstLine;
        s.pageNum = 1;
    }

    PageState& pageState() { return writer.state(); }
    RunState& runState() { return run_; }
    OpenStatus listDirectory(const SearchPath& path, ListingLevel level = ListingLevel::Top) {
        return block.list(path, level, unreadable);
    }
    void walk(const SearchPath& top) { run.walk(top); }

    RunState run_;
    PageWriter writer{settings, host, device};
    PageSink sink{settings, host, writer};
    std::vector<UnreadableDirectory> unreadable;
    DirectoryBlock block;
    ListingRun run;
};

// 5 March 1997, 14:07 in the tests' time zone (UTC).
inline qint64 march1997() {
    return QDateTime(QDate(1997, 3, 5), QTime(14, 7), QTimeZone::utc()).toSecsSinceEpoch();
}

}  // namespace ostrivel::testing
