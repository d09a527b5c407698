// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include "engine/common/errors.h"
#include "tests/engine/listing_run_rig.h"
#include "tests/support/case_name.h"

namespace ostrivel::testing {
namespace {

// Gives the four sample texts of the measurement chosen widths; everything else as usual.
class SampleWidthDevice : public RecordingDevice {
  public:
    // Looks for the exact text, so headings, rows and totals keep the widths of the base device.
    int textWidth(const QString& text) override {
        const auto found = widths.find(text);
        return found != widths.end() ? found->second : RecordingDevice::textWidth(text);
    }
    // Public and changeable, so that a test can clear it and have the samples measured by the base
    // device instead.
    std::map<QString, int> widths = {{QStringLiteral("MMMMMMMM.MMM"), 400},
                                     {QStringLiteral("99/99/99  99:99am"), 500},
                                     {QStringLiteral("9,999,999,999"), 350},
                                     {QStringLiteral("ARHS"), 100}};
};

struct MeasureRig : RunRig {
    // Must be declared before the engine below, which is constructed with it.
    SampleWidthDevice sampleDevice;
    // A second engine beside the rig's own. Its results are in measured.pageState(); the inherited
    // pageState() belongs to the other engine.
    PagesRun measured{settings, host, sampleDevice, fileSystem};
};

TEST(Measurement, StoresTheSampleWidthsGapAndLineHeight) {
    MeasureRig rig;
    rig.measured.print();
    const PageState& s = rig.measured.pageState();
    EXPECT_EQ(s.pixelsX, 300);
    EXPECT_EQ(s.pixelsY, 300);
    EXPECT_EQ(s.shortNameWidth, 400);
    EXPECT_EQ(s.dateWidth, 500);
    EXPECT_EQ(s.sizeWidth, 350);
    EXPECT_EQ(s.attrWidth, 100);
    EXPECT_EQ(s.columnGap, 45);
    EXPECT_EQ(s.lineHeight, 60);  // 50 × 1.2
    EXPECT_EQ(s.fontName, "Liberation Sans");
    EXPECT_EQ(s.fontSize, 10);
}

// The flags switch on the fields that share the line with the long name, and expected is the width
// left for it in pixels.
struct LongNameCase {
    const char* name;
    bool shortName, date, size, attributes;
    int expected;
};

class LongNameWidthTest : public ::testing::TestWithParam<LongNameCase> {};

// The long name itself stays switched on, as the settings have it by default; with it off the
// width would not be computed.
TEST_P(LongNameWidthTest, EightInchesLessTheOtherFieldsAndTheirGaps) {
    const auto& c = GetParam();
    MeasureRig rig;
    rig.settings.shortName = c.shortName;
    rig.settings.date = c.date;
    rig.settings.size = c.size;
    rig.settings.attributes = c.attributes;
    rig.measured.print();
    EXPECT_EQ(rig.measured.pageState().longNameWidth, c.expected);
}

// Eight inches are 2400 pixels. With all fields on, 400 + 500 + 350 + 100 and four gaps of 45 are
// taken off, which leaves 870. The size alone costs 350 + 45 and leaves 2005, while the short name
// alone costs 400 + 45 and leaves 1955.
INSTANTIATE_TEST_SUITE_P(
    At300, LongNameWidthTest,
    ::testing::Values(LongNameCase{"all_fields", true, true, true, true, 870},
                      LongNameCase{"with_size_only", false, false, true, false, 2005},
                      LongNameCase{"long_name_alone", false, false, false, false, 2400},
                      LongNameCase{"with_short_name_only", true, false, false, false, 1955}),
    CaseName());

TEST(Measurement, LongNameOffKeepsTheEarlierWidth) {
    MeasureRig rig;
    rig.settings.longName = false;
    rig.measured.print();
    EXPECT_EQ(rig.measured.pageState().longNameWidth, 0) << "nothing has measured it yet";

    rig.settings.longName = true;
    rig.measured.print();
    EXPECT_EQ(rig.measured.pageState().longNameWidth, 870);

    rig.settings.longName = false;
    rig.settings.shortName = false;
    // With the short name off and the chosen widths gone, a new computation would not give 870
    // again, so finding that value shows it was kept. The short name sample falls back to 120 for
    // its twelve characters, even though that field is off.
    rig.sampleDevice.widths.clear();
    rig.measured.print();
    EXPECT_EQ(rig.measured.pageState().longNameWidth, 870);
    EXPECT_EQ(rig.measured.pageState().shortNameWidth, 120) << "the other widths are measured anew";
}

TEST(Measurement, ReadsItsSettingsOnceInOrderAndTheFieldsOnlyForTheLongName) {
    RunRig rig;
    rig.engine.print();
    const QStringList withLongName = {"directory", "pattern", "font", "fontSize",   "longName",
                                      "shortName", "date",    "size", "attributes", "sortField"};
    // Only the start of the log is compared, because the rest of the run reads further settings.
    // The sort field closes the list as the heading, which follows the measurement, asks for it.
    EXPECT_EQ(rig.settings.reads.mid(0, withLongName.size()), withLongName);

    // Drops the reads of the first run so that the positions below count from the start of the
    // second.
    rig.settings.reads.clear();
    rig.settings.longName = false;
    rig.engine.print();
    const QStringList withoutLongName = {"directory", "pattern",  "font",
                                         "fontSize",  "longName", "sortField"};
    EXPECT_EQ(rig.settings.reads.mid(0, withoutLongName.size()), withoutLongName);
}

TEST(Measurement, SetsFaceThenSizeBeforeMeasuring) {
    RunRig rig;
    rig.settings.font = QStringLiteral("Liberation Mono");
    rig.settings.points = 12;
    rig.engine.print();
    ASSERT_GE(rig.device.transcript.size(), 4);
    // The face and size have to be set on the open job before any text is measured, or the widths
    // would be those of the previous font.
    EXPECT_EQ(rig.device.transcript.mid(0, 3),
              QStringList({"begin", "font \"Liberation Mono\"", "size 12"}));
    EXPECT_EQ(rig.device.fontName, "Liberation Mono");
}

TEST(Measurement, NoFontSelectedKeepsTheFaceTheDeviceHad) {
    RunRig rig;
    // This first run puts Liberation Sans on the device, which gives the second run a face to
    // keep.
    rig.engine.print();
    rig.settings.font.clear();
    rig.engine.print();
    EXPECT_EQ(rig.pageState().fontName, "");
    EXPECT_EQ(rig.device.fontName, "Liberation Sans");
    EXPECT_EQ(rig.pageState().lineHeight, 60) << "size and metrics are still set";
}

TEST(Measurement, NoSizeSelectedEndsTheOpenJob) {
    RunRig rig;
    // The size is optional in the settings, and without one the run fails with a message that
    // quotes an empty text.
    rig.settings.points.reset();
    try {
        rig.engine.print();
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.message(), "'' is not a valid integer value");
    }
    // The font is set after the job has been opened, so the failure has to abort it; the heading
    // has not been drawn by then.
    EXPECT_EQ(rig.device.aborted, 1);
    EXPECT_FALSE(rig.device.printing());
    EXPECT_TRUE(rig.device.texts.empty());
    EXPECT_EQ(rig.host.panels[0], "");
    EXPECT_EQ(rig.host.panels[1], "");
}

TEST(Measurement, ResetsPageNumberAndTotalsForEachJob) {
    RunRig rig;
    // Leftovers as from an earlier job. If they were kept, the page number would go on from 7, the
    // totals from 5 files, and the heading would stand far below the top margin.
    rig.pageState().pageNum = 7;
    rig.runState().totals = {5, 500};
    rig.pageState().curY = 9999;
    rig.engine.print();
    EXPECT_EQ(rig.pageState().pageNum, 1);
    EXPECT_EQ(rig.runState().totals, (Counts{0, 0}));
    EXPECT_EQ(rig.findText("Directory of ")->y, 150);
}

}  // namespace
}  // namespace ostrivel::testing
