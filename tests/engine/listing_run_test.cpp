// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include <functional>
#include <string>
#include <vector>

#include "engine/common/errors.h"
#include "tests/engine/listing_run_rig.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// Runs whole print jobs on a recording device over a fake file system and checks what was drawn,
// how the job closed and what the status bar was told. Each test changes the rig's settings, files
// or device before print(), then reads back the recorded texts, counters and log. Cancels and
// second runs are started from the host's pause hook or the device's drawing, while print() is
// still on the stack. The log below is that of a run that closes normally: both panels are filled,
// then both are emptied.
const QStringList kNormalStatus = {
    "0:Processing directory /top/*.*", "1:Cancel", "refresh", "0:", "1:", "refresh"};

// The total line also contains " files;  ", so it has to be ruled out by its prefix or every
// complete run would count one subtotal too many.
int subtotalCount(const RunRig& rig) {
    int count = 0;
    for (const DrawnText& t : rig.device.texts) {
        if (t.text.contains(u" files;  ") && !t.text.startsWith(u"Total: ")) {
            ++count;
        }
    }
    return count;
}

TEST(ListingRun, ShowsProgressThenClearsTheStatusBar) {
    RunRig rig;
    rig.engine.print();
    EXPECT_EQ(rig.host.statusLog, kNormalStatus);
    // A job closes in just one way, so the end and abort counters are checked together.
    EXPECT_EQ(rig.device.begun, 1);
    EXPECT_EQ(rig.device.ended, 1);
    EXPECT_EQ(rig.device.aborted, 0);
    EXPECT_FALSE(rig.device.printing());
}

TEST(ListingRun, HeadingFirstThenBlockThenTotalThreeLinesBelowTheSubtotal) {
    RunRig rig;
    rig.engine.print();
    // Stops the test here if texts are missing, since the fixed indexes and size() - 2 below would
    // otherwise reach outside the list.
    ASSERT_GE(rig.device.texts.size(), 4U);
    EXPECT_EQ(rig.device.texts[0].text, "Directory of /top/*.*");
    // The rest of this line holds the date, the time and the sort field, which do not matter here.
    EXPECT_EQ(rig.device.texts[1].text.left(7), "Page 1 ");
    const DrawnText& subtotal = rig.device.texts[rig.device.texts.size() - 2];
    EXPECT_EQ(subtotal.text, "0 files;  0 bytes");
    // The margin of 150 is half an inch at 300 ppi, and a line is 60 high, the text height of 50
    // times 1.2.
    EXPECT_EQ(rig.device.texts.back(),
              (DrawnText{1, 150, subtotal.y + 3 * 60, true, "Total: 0 files;  0 bytes"}));
    // Bold has to be switched off again before the job ends, and the 180 is the same three lines
    // of 60 as above.
    EXPECT_EQ(rig.device.transcript.mid(rig.device.transcript.size() - 4),
              QStringList({"bold on",
                           "text 150," + QString::number(subtotal.y + 180) +
                               " \"Total: 0 files;  0 bytes\"",
                           "bold off", "end"}));
}

// The directory and pattern go in as settings; searchPath is the joined text expected from them.
struct PathCase {
    const char* name;
    const char* directory;
    const char* pattern;
    const char* searchPath;
};

class RunSearchPathTest : public ::testing::TestWithParam<PathCase> {};

// The joined path shows up in both the status bar and the heading, so both are compared. The
// totals stay at zero in each case because the rig adds no files and leaves the walk off.
TEST_P(RunSearchPathTest, JoinsDirectoryAndPatternAsTyped) {
    const auto& c = GetParam();
    RunRig rig;
    rig.settings.dir = QString::fromUtf8(c.directory);
    rig.settings.pattern = QString::fromUtf8(c.pattern);
    rig.engine.print();
    const QString expected = QString::fromUtf8(c.searchPath);
    // value(0) yields an empty string if nothing was logged, so a silent run fails the comparison
    // instead of reading outside the list.
    EXPECT_EQ(rig.host.statusLog.value(0), "0:Processing directory " + expected);
    EXPECT_EQ(rig.device.texts.at(0).text, "Directory of " + expected);
    EXPECT_EQ(rig.device.texts.back().text, "Total: 0 files;  0 bytes");
}

// The root must not get a second slash, and an empty pattern still leaves the slash after the
// directory. Semicolons and blanks pass through unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, RunSearchPathTest,
                         ::testing::Values(PathCase{"root", "/", "*.none", "/*.none"},
                                           PathCase{"directory", "/top", "*.*", "/top/*.*"},
                                           PathCase{"pattern_list_is_one_pattern", "/top",
                                                    "*.txt;*.doc", "/top/*.txt;*.doc"},
                                           PathCase{"empty_pattern", "/top", "", "/top/"},
                                           PathCase{"blanks_kept", "/top", " *.c ", "/top/ *.c "}),
                         CaseName());

// The resolution and text height go into the device; totalPage and totalY are where the total line
// must then stand.
struct TotalPlaceCase {
    const char* name;
    int resolution;
    int textHeight;
    int totalPage;
    int totalY;
};

class TotalLinePlaceTest : public ::testing::TestWithParam<TotalPlaceCase> {};

// At 28 ppi the bottom limit is 280 and the heading leaves the first line at 14 + 3 lines.
TEST_P(TotalLinePlaceTest, GoesToANewPageUnderAHeadingAtTheBottomLimit) {
    const auto& c = GetParam();
    RunRig rig;
    rig.device.resolution = c.resolution;
    rig.device.textHeightPx = c.textHeight;
    // Characters narrow enough for every line to fit the 7.5 inches a wrapped line may take on
    // a Letter sheet (210 pixels at 28 ppi), so each line takes one line.
    rig.device.charWidth = 3;
    rig.engine.print();
    const DrawnText& total = rig.device.texts.back();
    EXPECT_EQ(total.text, "Total: 0 files;  0 bytes");
    EXPECT_EQ(total.page, c.totalPage);
    EXPECT_EQ(total.y, c.totalY);
    EXPECT_TRUE(total.bold);
    // The new page holds the two heading lines and the total, and nothing else; the size is
    // asserted first because the lines are then read by index.
    if (c.totalPage == 2) {
        const std::vector<DrawnText> page2 = rig.device.onPage(2);
        ASSERT_EQ(page2.size(), 3U);
        EXPECT_EQ(page2[0].text, "Directory of /top/*.*");
        EXPECT_EQ(page2[1].text.left(7), "Page 2 ");
    }
}

// The total stands seven lines below the top margin if it fits. A text height of 31 gives lines of
// 37 (37.2 rounded), so 14 + 7 * 37 = 273 stays under 280. A height of 32 gives 38, and 14 + 7 *
// 38 = 280 already touches the limit, so the total moves to page 2, three lines below the margin
// at 128.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalLinePlaceTest,
    ::testing::Values(TotalPlaceCase{"lines_of_37_end_at_273", 28, 31, 1, 14 + 7 * 37},
                      TotalPlaceCase{"lines_of_38_reach_280", 28, 32, 2, 14 + 3 * 38},
                      TotalPlaceCase{"letter_at_300", 300, 50, 1, 150 + 7 * 60}),
    CaseName());

TEST(ListingRun, PrinterThatCannotOpenLeavesTheStatusBarButClearsCanceled) {
    RunRig rig;
    // Sets the canceled flag before the run, so that the check below can tell whether print()
    // clears it even when the device fails to open.
    rig.engine.cancel();
    rig.device.failBegin = true;
    try {
        rig.engine.print();
        // Reached only if print() returns without throwing.
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), "Printer selected is not valid");
    }
    // An empty log shows that the device is opened before the first status text is written.
    EXPECT_TRUE(rig.host.statusLog.isEmpty());
    EXPECT_FALSE(rig.runState().cancelled);
    EXPECT_EQ(rig.device.aborted, 0);
}

TEST(ListingRun, ErrorAfterTheJobOpenedAbortsItAndClearsTheStatusBar) {
    RunRig rig;
    // By the second text the job is open and the status bar is filled, so the error has both to
    // undo.
    rig.device.throwOnTextNumber = 2;  // the heading's second line
    try {
        rig.engine.print();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), "device failure");
    }
    EXPECT_EQ(rig.device.aborted, 1);
    EXPECT_EQ(rig.device.ended, 0);
    EXPECT_FALSE(rig.device.printing());
    // The same entries as for a normal run: an error empties both panels too and leaves no message
    // in them.
    EXPECT_EQ(rig.host.statusLog, QStringList({"0:Processing directory /top/*.*", "1:Cancel",
                                               "refresh", "0:", "1:", "refresh"}));

    // Nothing is left stuck: the next Print runs in full.
    rig.device.throwOnTextNumber = 0;
    // The counters run on over both jobs, so one ended job beside the earlier abort belongs to
    // this second run.
    rig.engine.print();
    EXPECT_EQ(rig.device.ended, 1);
}

TEST(Cancel, AtTheFirstPauseAbortsTheJobAndLeavesOutSubtotalAndTotal) {
    RunRig rig;
    // The hook runs inside print(), so cancel() reaches a job that is still open.
    rig.host.onPause = [&](int pause) {
        if (pause == 1) {
            rig.engine.cancel();
        }
    };
    rig.engine.print();
    EXPECT_EQ(rig.device.aborted, 1);
    EXPECT_EQ(rig.device.ended, 0);
    EXPECT_TRUE(rig.runState().cancelled);
    EXPECT_EQ(rig.findText(QStringLiteral("Total: ")), nullptr);
    EXPECT_EQ(subtotalCount(rig), 0) << "the directory in hand gets no subtotal";
    // A cancel leaves its message standing in the first panel, where a normal end would empty it.
    EXPECT_EQ(rig.host.panels[0], "Printing canceled");
    EXPECT_EQ(rig.host.panels[1], "");
    EXPECT_EQ(rig.host.statusLog.mid(rig.host.statusLog.size() - 3),
              QStringList({"0:Printing canceled", "1:", "refresh"}));
}

TEST(Cancel, OutsideARunAbortsNothingAndTheNextRunPrintsInFull) {
    RunRig rig;
    // With no job open, cancel() just sets the flag; the next print() has to reset it, or that run
    // would stop at once.
    rig.engine.cancel();
    EXPECT_EQ(rig.device.aborted, 0);
    EXPECT_TRUE(rig.runState().cancelled);

    rig.engine.print();
    EXPECT_FALSE(rig.runState().cancelled);
    EXPECT_NE(rig.findText(QStringLiteral("Total: ")), nullptr);
    EXPECT_EQ(rig.device.ended, 1);
    EXPECT_EQ(rig.host.statusLog, kNormalStatus);
}

// A page device that, like a printer sending a page, lets messages through after a text.
class PausingDevice : public RecordingDevice {
  public:
    // Empty unless a test sets it, and then the device acts like its base class.
    std::function<void(const QString&)> afterText;
    void drawText(int x, int y, const QString& text) override {
        // Records the text before the hook runs, so a cancel from the hook comes after the line
        // has been drawn.
        RecordingDevice::drawText(x, y, text);
        if (afterText) {
            afterText(text);
        }
    }
};

TEST(Cancel, DuringTheTotalLineSkipsEndDocOfTheAbortedJob) {
    RunRig rig;
    PausingDevice device;
    // A second engine that shares the rig's settings, host and files but draws on the pausing
    // device. The checks must therefore look at this device and not at rig.device.
    PagesRun engine(rig.settings, rig.host, device, rig.fileSystem);
    device.afterText = [&](const QString& text) {
        // The total is the last text of a run, so the cancel arrives when the only step left is to
        // end the job, which must not happen after an abort.
        if (text.startsWith(u"Total: ")) {
            engine.cancel();
        }
    };
    engine.print();
    EXPECT_EQ(device.aborted, 1);
    EXPECT_EQ(device.ended, 0);
    // Both panels end up empty here, unlike after a cancel at a pause, where the message stays.
    EXPECT_EQ(rig.host.panels[0], "");
    EXPECT_EQ(rig.host.panels[1], "");
}

// The listing job refuses a second run before it reaches the engine; one that reaches it all the
// same is the caller's fault, and the run in progress goes on untouched.
TEST(ListingRun, ASecondRunStartedInsideAFirstIsAFaultAndTheFirstCompletes) {
    RunRig rig;
    int faults = 0;
    rig.host.onPause = [&](int pause) {
        if (pause != 1) {
            return;
        }
        // The exception is caught inside the hook, because letting it out would unwind the outer
        // print() as well.
        try {
            rig.engine.print();
        } catch (const std::logic_error&) {
            ++faults;
        }
    };
    rig.engine.print();
    EXPECT_EQ(faults, 1);
    // One begun job and an unchanged status log show that the second call is refused before it
    // touches the device or the host.
    EXPECT_EQ(rig.device.begun, 1);
    EXPECT_EQ(rig.device.ended, 1);
    EXPECT_EQ(rig.device.aborted, 0);
    EXPECT_EQ(rig.host.statusLog, kNormalStatus);
    EXPECT_EQ(subtotalCount(rig), 1);
    EXPECT_NE(rig.findText(QStringLiteral("Total: ")), nullptr);
}

// The two flags are the setting's value when print() starts and after the first pause. One
// subtotal means the chosen directory alone, two mean that /top/sub was walked as well.
struct WalkSwitchCase {
    const char* name;
    bool atStart;
    bool afterFirstPause;
    int subtotals;
};

class IncludeSubdirectoriesTest : public ::testing::TestWithParam<WalkSwitchCase> {};

// The first pause comes inside the chosen directory's block, before its subtotal.
TEST_P(IncludeSubdirectoriesTest, IsReadAfterTheChosenDirectorysBlock) {
    const auto& c = GetParam();
    RunRig rig;
    rig.fileSystem.dir("/top/sub");
    rig.settings.includeSub = c.atStart;
    rig.host.onPause = [&](int pause) {
        if (pause == 1) {
            rig.settings.includeSub = c.afterFirstPause;
        }
    };
    rig.engine.print();
    EXPECT_EQ(subtotalCount(rig), c.subtotals);
    // A single read means the setting cannot change its effect halfway through the walk.
    EXPECT_EQ(rig.settings.reads.count(QStringLiteral("includeSub")), 1);
}

// The first two cases start with the opposite of what they end with, so reading the setting at the
// start of the run would fail both.
INSTANTIATE_TEST_SUITE_P(Cases, IncludeSubdirectoriesTest,
                         ::testing::Values(WalkSwitchCase{"switched_off", true, false, 1},
                                           WalkSwitchCase{"switched_on", false, true, 2},
                                           WalkSwitchCase{"left_on", true, true, 2}),
                         CaseName());

// Sets just the name and size; the other fields keep the defaults of the entry.
FakeFileSystem::Entry fileOf(const char* name, qint64 size) {
    FakeFileSystem::Entry entry;
    entry.name = name;
    entry.size = size;
    return entry;
}

// The sizes become one file each in /top, and thousands is the separator the host reports.
struct TotalCase {
    const char* name;
    std::vector<qint64> sizes;
    QChar thousands;
    const char* total;
};

class TotalLineTextTest : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalLineTextTest, CountsAreExactAndGroupedByTheLocale) {
    const auto& c = GetParam();
    RunRig rig;
    rig.host.seps.thousands = c.thousands;
    int n = 0;
    for (const qint64 size : c.sizes) {
        // The counter gives each file its own name, f1.txt, f2.txt and so on, so that equal sizes
        // would still be separate files.
        rig.fileSystem.file("/top", fileOf(("f" + std::to_string(++n) + ".txt").c_str(), size));
    }
    rig.engine.print();
    EXPECT_EQ(rig.device.texts.back().text, QString::fromUtf8(c.total));
    EXPECT_TRUE(rig.device.texts.back().bold);
}

// 16777216 + 3 must come out as 16,777,219 to the last digit. The 5,000,000,000 bytes do not fit
// in 32 bits, and that case also swaps the comma for a dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, TotalLineTextTest,
    ::testing::Values(
        TotalCase{"nothing", {}, u',', "Total: 0 files;  0 bytes"},
        TotalCase{"one_file_no_singular", {512}, u',', "Total: 1 files;  512 bytes"},
        // A 32-bit float total would print 16,777,216 here and 16,777,220 below.
        TotalCase{"above_float_precision", {16777217}, u',', "Total: 1 files;  16,777,217 bytes"},
        TotalCase{
            "sum_above_float_precision", {16777216, 3}, u',', "Total: 2 files;  16,777,219 bytes"},
        TotalCase{"large_file", {5000000000LL}, u'.', "Total: 1 files;  5.000.000.000 bytes"}),
    CaseName());

TEST(ListingRun, TotalsAddUpTheChosenDirectoryAndTheWalk) {
    RunRig rig;
    // Three nested levels make the walk go below a subdirectory, and 1000 + 234 + 1 = 1235 also
    // needs a separator.
    rig.settings.includeSub = true;
    rig.fileSystem.file("/top", fileOf("a.txt", 1000));
    rig.fileSystem.file("/top/sub", fileOf("b.txt", 234));
    rig.fileSystem.file("/top/sub/deeper", fileOf("c.txt", 1));
    rig.engine.print();
    EXPECT_EQ(rig.device.texts.back().text, "Total: 3 files;  1,235 bytes");
    EXPECT_EQ(rig.runState().totals, (Counts{3, 1235}));
}

TEST(Cancel, BeforeARowLeavesOutTheRestTheSubtotalAndTheTotal) {
    RunRig rig;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        rig.fileSystem.file("/top", fileOf(name, 10));
    }
    rig.host.onPause = [&](int pause) {
        if (pause == 2) {  // before the second row
            rig.engine.cancel();
        }
    };
    rig.engine.print();
    EXPECT_EQ(rig.device.aborted, 1);
    EXPECT_EQ(rig.device.ended, 0);
    EXPECT_EQ(subtotalCount(rig), 0);
    EXPECT_EQ(rig.findText(QStringLiteral("Total: ")), nullptr);
    EXPECT_EQ(rig.findText(QStringLiteral("B.TXT")), nullptr);
    // The totals stay at zero although the cancel came only before the second row: a directory cut
    // short adds nothing to them.
    EXPECT_EQ(rig.runState().totals, (Counts{0, 0}));
    EXPECT_EQ(rig.host.panels[0], "Printing canceled");
    EXPECT_EQ(rig.host.panels[1], "");
}

}  // namespace
}  // namespace ostrivel::testing
