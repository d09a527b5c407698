// SPDX-License-Identifier: GPL-3.0-or-later
// Where the fields of one row stand: as their measured widths put them wherever there is room;
// where a text is wider than its field, or the row's end comes first, the long name gives way,
// then goes, and then the row takes a further line. Nothing but the long name is ever cut.

#include <gtest/gtest.h>

#include "engine/layout/row_layout.h"
#include "tests/support/case_name.h"
#include "tests/support/recording_device.h"

namespace ostrivel {
// How a failed expectation shows a placed text.
inline void PrintTo(const PlacedText& placed, std::ostream* out) {
    *out << "line " << placed.line << " x " << placed.x << " \"" << placed.text.toStdString()
         << "\"";
}
}  // namespace ostrivel

namespace ostrivel::testing {
namespace {

// Characters 10 pixels wide; S 120, Z 130, D 170, A 40, G 30, from x 150.
struct RowCase {
    std::string name;
    int longNameRoom;
    int end;
    RowTexts row;
    std::vector<PlacedText> expected;
    int lines = 1;
};

class RowLayout : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowLayout, PlacesTheFields) {
    const RowCase& c = GetParam();
    RecordingDevice device;
    PageState state;
    state.shortNameWidth = 120;
    state.longNameWidth = c.longNameRoom;
    state.sizeWidth = 130;
    state.dateWidth = 170;
    state.attrWidth = 40;
    state.columnGap = 30;

    const RowPlacement placement =
        layOutRow(c.row, state, FieldWidths::measured(state), 150, c.end, device);
    EXPECT_EQ(placement.texts, c.expected);
    EXPECT_EQ(placement.lines, c.lines);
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
        // 17 digits and commas take 40 more than Z: the long name gives them up, and the date
        // stays where it was.
        RowCase{"ALongSizeCutsTheLongNameFurther",
                200,
                2550,
                {"README.TXT", "Read me first.txt", "9,999,999,999,999", kDate, {}},
                {{150, "README.TXT"},
                 {300, "Read me first.tx"},
                 {490, "9,999,999,999,999"},
                 {690, kDate}}},
        // A short name 40 wider than S starts the long name 40 later, and the long name
        // gives up the 40: the size keeps its place.
        RowCase{"AWideShortNameCutsTheLongName",
                200,
                2550,
                {"ABCDEFGHIJ.KLMNO", "Read me first.txt", "1,234,567", {}, {}},
                {{150, "ABCDEFGHIJ.KLMNO"}, {340, "Read me first.tx"}, {570, "1,234,567"}}},
        // Without a long name nothing gives way: the size's field widens to its text.
        RowCase{"WithoutALongNameTheFieldsWiden",
                200,
                2550,
                {"README.TXT", {}, "999,999,999,999,999", kDate, {}},
                {{150, "README.TXT"}, {300, "999,999,999,999,999"}, {520, kDate}}},
        // A room below zero leaves the long name out, gap and all.
        RowCase{"ANegativeRoomLeavesTheLongNameOut",
                -400,
                2550,
                {"README.TXT", "Read me first.txt", "5", {}, {}},
                {{150, "README.TXT"}, {420, "5"}}},
        // The row ends at 700, where the other fields end without the long name: it goes.
        RowCase{"TheRowsEndTakesTheLongNameFirst",
                200,
                700,
                {"README.TXT", "Read me first.txt", "1,234,567", kDate, "RHSA"},
                {{150, "README.TXT"}, {340, "1,234,567"}, {460, kDate}, {660, "RHSA"}}},
        // At 600 the other fields do not fit either: the long name takes the rest of the first
        // line, and the size, date and attributes go on in a second, whole.
        RowCase{"TooNarrowARowGoesOnInASecondLine",
                200,
                600,
                {"README.TXT", "Read me first.txt", "1,234,567", kDate, "RHSA"},
                {{150, "README.TXT"},
                 {300, "Read me first.txt"},
                 {190, "1,234,567", 1},
                 {310, kDate, 1},
                 {510, "RHSA", 1}},
                2},
        RowCase{"TooNarrowWithoutALongNameEachFieldWhereItFits",
                200,
                450,
                {"README.TXT", {}, "1,234,567", kDate, {}},
                {{150, "README.TXT"}, {340, "1,234,567"}, {150, kDate, 1}},
                2},
        RowCase{"EmptyTextsTakeTheirRoomAndDrawNothing",
                200,
                2550,
                {"README.TXT", "", "0", "", ""},
                {{150, "README.TXT"}, {650, "0"}}}),
    CaseName{});

}  // namespace
}  // namespace ostrivel::testing
