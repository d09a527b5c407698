// SPDX-License-Identifier: GPL-3.0-or-later
// The walk as a sink sees it: the events of a run in listing order, whatever the output, a
// cancel that ends them and aborts the sink, and a second run refused while one goes on.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QStringList>

#include "engine/common/errors.h"
#include "engine/listing/text_format.h"
#include "tests/engine/listing_run_rig.h"
#include "tests/support/pages_run.h"

namespace ostrivel::testing {
namespace {

// Writes down every event as a line; its output is "open" from open() to finish() or abort().
class RecordingSink : public ListingSink {
  public:
    QStringList events;
    // Runs after the event is in the list and still inside the engine's call to the sink. It may
    // be left empty.
    std::function<void(const QString&)> afterEvent;

    void open(const SearchPath& top) override {
        open_ = true;
        note("open " + top.text);
    }
    bool isOpen() const override { return open_; }
    void start() override { note(QStringLiteral("start")); }
    // The suffix " rows" follows rowsFollow and not the status, so an opened directory with no
    // files still reads "opened rows" when the engine announces rows.
    void directory(const DirectoryHeader& h) override {
        note(QStringLiteral("directory %1 %2%3")
                 .arg(h.directory,
                      h.status == OpenStatus::Opened         ? QStringLiteral("opened")
                      : h.status == OpenStatus::NothingFound ? QStringLiteral("nothing")
                                                             : QStringLiteral("unreadable"),
                      h.rowsFollow ? QStringLiteral(" rows") : QString()));
    }
    void row(const FileRow& row) override { note("row " + row.name()); }
    // The comma is fixed here and in the two counts below, so the recorded texts do not depend on
    // the host's separators.
    void problem(const ReadProblem& p) override { note(readProblemText(p, u',')); }
    void subtotal(const Counts& c) override { note("subtotal " + countsText(c, u',')); }
    void total(const Counts& c) override { note("total " + countsText(c, u',')); }
    void finish() override {
        open_ = false;
        note(QStringLiteral("finish"));
    }
    void abort() override {
        open_ = false;
        note(QStringLiteral("abort"));
    }

  private:
    void note(const QString& event) {
        events << event;
        if (afterEvent) {
            afterEvent(event);
        }
    }
    bool open_ = false;
};

// The sizes run against the order in which the files are added, so sorting by size has to swap
// them: small.txt (5) before big.dat (300). The subdirectories cover three outcomes: /top/a is
// empty, /top/b has a file whose details cannot be read, and /top/c cannot be read at all.
struct SinkRig : RunRig {
    SinkRig() {
        settings.includeSub = true;
        settings.sortBy = SortField::Size;
        fileSystem.file("/top", {.name = "big.dat", .size = 300});
        fileSystem.file("/top", {.name = "small.txt", .size = 5});
        fileSystem.file("/top/b", {.name = "x.txt", .size = 7});
        fileSystem.file("/top/b", {.name = "y.txt", .size = 1});
        fileSystem.lookupFails("/top/b", "y.txt", QStringLiteral("Permission denied"));
        fileSystem.dir("/top/a");
        fileSystem.unreadable("/top/c", QStringLiteral("Permission denied"));
    }
    RecordingSink sink;
};

TEST(ListingSinkEvents, ARunInListingOrderWithReasonsSubtotalsAndTotal) {
    SinkRig rig;

    rig.engine.runInto(rig.sink);

    EXPECT_EQ(
        rig.sink.events,
        (QStringList{"open /top/*.*", "start", "directory /top opened rows", "row small.txt",
                     "row big.dat", "subtotal 2 files;  305 bytes", "directory /top/a opened rows",
                     "subtotal 0 files;  0 bytes", "directory /top/b opened rows", "row y.txt",
                     "row x.txt", "Cannot read the details of 1 files: Permission denied",
                     "subtotal 2 files;  7 bytes", "directory /top/c unreadable",
                     "Cannot read this directory: Permission denied", "subtotal 0 files;  0 bytes",
                     "total 4 files;  312 bytes", "finish"}));
    EXPECT_EQ(rig.engine.unreadableDirectories().size(), 2U);
    EXPECT_TRUE(rig.device.texts.empty()) << "the pages got nothing";
    EXPECT_EQ(rig.device.begun, 0);
    EXPECT_FALSE(rig.engine.running());
}

// The pages and an export get the same events: the one run prints what the other records.
TEST(ListingSinkEvents, ThePagesShowWhatTheSinkWasGiven) {
    SinkRig rig;
    rig.engine.runInto(rig.sink);
    rig.engine.print();

    QStringList printed;
    for (const QString& event : rig.sink.events) {
        if (event.startsWith(u"subtotal ") || event.startsWith(u"total ")) {
            printed << (event.startsWith(u"total ") ? "Total: " + event.mid(6) : event.mid(9));
        } else if (event.startsWith(u"Cannot ")) {
            printed << event;
        }
    }
    QStringList drawn;
    for (const QString& text : rig.bodyTexts()) {
        if (text.contains(u" files;  ") || text.startsWith(u"Cannot ")) {
            drawn << text;
        }
    }
    EXPECT_EQ(drawn, printed);
}

struct CancelCase {
    const char* after;  // the event after which the cancel comes, in a pause
    const char* lastEvent;
};

TEST(ListingSinkEvents, ACancelAbortsTheSinkAndEndsTheEvents) {
    for (const CancelCase& c :
         {CancelCase{"row small.txt", "row small.txt"},
          CancelCase{"directory /top/b opened rows", "directory /top/b opened rows"},
          CancelCase{"subtotal 2 files;  7 bytes", "subtotal 2 files;  7 bytes"}}) {
        SinkRig rig;
        bool armed = false;
        rig.sink.afterEvent = [&](const QString& event) { armed = armed || event == c.after; };
        rig.host.onPause = [&](int) {
            if (armed) {
                armed = false;
                rig.engine.cancel();
            }
        };

        rig.engine.runInto(rig.sink);

        ASSERT_GE(rig.sink.events.size(), 2) << c.after;
        EXPECT_EQ(rig.sink.events.last(), "abort") << c.after;
        EXPECT_EQ(rig.sink.events[rig.sink.events.size() - 2], c.lastEvent) << c.after;
        EXPECT_FALSE(rig.sink.events.contains(QStringLiteral("finish"))) << c.after;
        EXPECT_TRUE(rig.runState().cancelled) << c.after;
        EXPECT_EQ(rig.host.panels[0], "Printing canceled") << c.after;
    }
}

// A second run that reaches the engine from a pause of a first (the listing job refuses it
// before then) is a fault of the caller's, whatever its sink, and the first goes on untouched.
TEST(ListingSinkEvents, ASecondRunStartedInsideAFirstIsAFaultAndTheFirstCompletes) {
    SinkRig rig;
    RecordingSink second;
    int faults = 0;
    rig.host.onPause = [&](int pause) {
        if (pause == 2) {
            try {
                rig.engine.runInto(second);
            } catch (const std::logic_error&) {
                ++faults;
            }
            try {
                rig.engine.print();
            } catch (const std::logic_error&) {
                ++faults;
            }
        }
    };

    rig.engine.runInto(rig.sink);

    EXPECT_EQ(faults, 2);
    EXPECT_TRUE(second.events.isEmpty());
    EXPECT_EQ(rig.sink.events.last(), "finish");
    EXPECT_EQ(rig.device.begun, 0);
}

// A sink whose output fails to open has nothing to abort, and the status bar is left alone.
TEST(ListingSinkEvents, ASinkThatCannotOpenLeavesNothingOpen) {
    struct FailingSink : RecordingSink {
        void open(const SearchPath&) override { throw EngineError(QStringLiteral("Cannot write")); }
    } failing;
    SinkRig rig;
    EXPECT_THROW(rig.engine.runInto(failing), EngineError);
    EXPECT_TRUE(failing.events.isEmpty());
    EXPECT_TRUE(rig.host.statusLog.isEmpty());
    EXPECT_FALSE(rig.engine.running());
    // The engine is free again.
    rig.engine.runInto(rig.sink);
    EXPECT_EQ(rig.sink.events.last(), "finish");
}

}  // namespace
}  // namespace ostrivel::testing
