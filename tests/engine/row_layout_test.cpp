// Where the fields of one row stand: as their measured widths put them wherever there is room,
// and, where there is not, cut (names and attributes) or moved left (sizes and dates), never
// past the row's end and never touching one another.

#include <gtest/gtest.h>

#include "engine/row_layout.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_device.h"

namespace ostrivel {
// How a failed expectation shows a placed text.
inline void PrintTo(const PlacedText& placed, std::ostream* out) {
    *out << placed.x << " \"" << placed.text.toStdString() << "\"";
}
}  // namespace ostrivel

namespace ostrivel::testing {
namespace {

// Characters 10 pixels wide; S 120, Z 130, D 170, G 30, from x 150.
struct RowCase {
    std::string name;
    int longNameRoom;
    int end;
    RowTexts row;
    std::vector<PlacedText> expected;
};

class RowLayout : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowLayout, PlacesTheFields) {
    const RowCase& c = GetParam();
    RecordingDevice device;
    PrintState state;
    state.shortNameWidth = 120;
    state.longNameWidth = c.longNameRoom;
    state.sizeWidth = 130;
    state.dateWidth = 170;
    state.columnGap = 30;

    EXPECT_EQ(layOutRow(c.row, state, 150, c.end, device).texts, c.expected);
}

const QString kDate = QStringLiteral("03/05/97  2:07pm");

INSTANTIATE_TEST_SUITE_P(
    Rows, RowLayout,
    ::testing::Values(
        // 150 + S + G = 300 for the long name; the size ends at 300 + 200 + G + Z = 660.
        RowCase{"WhereTheWidthsPutThem",
                200,
                2550,
                {"README.TXT", "Read me first.txt", "1,234,567", kDate, "RA"},
                {{150, "README.TXT"},
                 {300, "Read me first.txt"},
                 {570, "1,234,567"},
                 {690, kDate},
                 {890, "RA"}}},
        // 17 digits and commas reach 170 left of 660: the long name stops a gap before them.
        RowCase{"ALongSizeCutsTheLongNameFurther",
                200,
                2550,
                {"README.TXT", "Read me first.txt", "9,999,999,999,999", kDate, {}},
                {{150, "README.TXT"},
                 {300, "Read me first.tx"},
                 {490, "9,999,999,999,999"},
                 {690, kDate}}},
        // Without a long name the short name gives way, half a gap (15) before the size.
        RowCase{"ALongSizeCutsTheShortNameWithoutALongName",
                200,
                2550,
                {"README.TXT", {}, "999,999,999,999,999", {}, {}},
                {{150, "README."}, {240, "999,999,999,999,999"}}},
        // A room below zero pulls the size back by up to one and a half gaps, no further.
        RowCase{"ANegativeRoomPullsBackNoCloserThanHalfAGap",
                -400,
                2550,
                {"README.TXT", "Read me first.txt", "5", {}, {}},
                {{150, "README.TXT"}, {405, "5"}}},
        // The row ends at 700: the attributes are cut to nothing there, the date and the size
        // move left, and the long name gives way before them.
        RowCase{"TheRowsEndCutsNamesAndMovesNumbers",
                200,
                700,
                {"README.TXT", "Read me first.txt", "1,234,567", kDate, "RHSA"},
                {{150, "README.TXT"}, {300, "Read me fi"}, {435, "1,234,567"}, {540, kDate}}},
        RowCase{"EmptyTextsTakeTheirRoomAndDrawNothing",
                200,
                2550,
                {"README.TXT", "", "0", "", ""},
                {{150, "README.TXT"}, {650, "0"}}}),
    CaseName{});

}  // namespace
}  // namespace ostrivel::testing
