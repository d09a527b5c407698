// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/printer_options.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/support/gui_application.h"

namespace ostrivel {
namespace {

// Checks how optionsFromPrinter reads the state of a QPrinter into PrintJobOptions, and how
// sidesForDuplex turns a duplex mode and a page orientation into Sides. QPrinter needs an
// application object to exist first, so the suite's set-up makes sure of one, while the duplex
// table calls a plain function and does without the fixture.
class PrinterOptionsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { testing::ensureGuiApplication(); }
};

TEST_F(PrinterOptionsTest, PrintToFileTakesTheFileNameLayoutAndResolution) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QStringLiteral("/tmp/listing.pdf"));
    printer.setResolution(300);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(10, 12, 10, 12), QPageLayout::Millimeter));
    printer.setCopyCount(3);
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::LastPageFirst);

    const PrintJobOptions options = optionsFromPrinter(printer);
    EXPECT_EQ(options.destination, JobDestination::File);
    EXPECT_EQ(options.fileName, QStringLiteral("/tmp/listing.pdf"));
    EXPECT_EQ(options.resolution, 300);
    EXPECT_EQ(options.pageLayout.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(options.pageLayout.orientation(), QPageLayout::Landscape);
    // The margins are asked for in millimetres, the unit they were set in, so no conversion to
    // points comes between the two values.
    EXPECT_EQ(options.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 12, 10, 12));
    EXPECT_EQ(options.copies, 3);
    EXPECT_FALSE(options.collate);
    EXPECT_TRUE(options.reverseOrder);

    // Everything else on the printer stays as it was, so the second reading shows that
    // reverseOrder follows the page order and is not simply true.
    printer.setPageOrder(QPrinter::FirstPageFirst);
    EXPECT_FALSE(optionsFromPrinter(printer).reverseOrder);
}

TEST(SidesForDuplex, DuplexModeAndOrientationChooseTheSides) {
    struct Case {
        QPrinter::DuplexMode duplex;
        QPageLayout::Orientation orientation;
        Sides sides;
    };
    // The long-side mode is paired with landscape and the short-side mode with portrait, the
    // opposite of what DuplexAuto gives for those orientations, so an explicit mode overridden by
    // the orientation would fail here.
    const Case cases[] = {
        {QPrinter::DuplexNone, QPageLayout::Portrait, Sides::OneSided},
        {QPrinter::DuplexNone, QPageLayout::Landscape, Sides::OneSided},
        {QPrinter::DuplexLongSide, QPageLayout::Landscape, Sides::TwoSidedLongEdge},
        {QPrinter::DuplexShortSide, QPageLayout::Portrait, Sides::TwoSidedShortEdge},
        {QPrinter::DuplexAuto, QPageLayout::Portrait, Sides::TwoSidedLongEdge},
        {QPrinter::DuplexAuto, QPageLayout::Landscape, Sides::TwoSidedShortEdge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "duplex " << c.duplex << ", orientation " << c.orientation);
        EXPECT_EQ(sidesForDuplex(c.duplex, c.orientation), c.sides);
    }
}

TEST_F(PrinterOptionsTest, PrinterWithoutFileOrNameIsTheDefaultQueue) {
    QPrinter printer;
    // A new QPrinter may start out with the system's default printer name, so both names are
    // cleared explicitly.
    printer.setOutputFileName({});
    printer.setPrinterName({});
    EXPECT_EQ(optionsFromPrinter(printer).destination, JobDestination::DefaultQueue);
}

}  // namespace
}  // namespace ostrivel
