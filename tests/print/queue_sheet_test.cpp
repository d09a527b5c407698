// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet of a job for a queue that is no CUPS and has no PPD: a printer answering IPP itself
// (tests/support/ipp-sheet-server.py), which says how it turns landscape pages.
#include "print/cups/queue_sheet.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>

#include "tests/support/case_name.h"

namespace ostrivel {
namespace {

using namespace std::chrono_literals;

// The printer, turning landscape pages as `preferred` says, and libcups pointed at it.
class SheetServer {
  public:
    explicit SheetServer(const char* preferred) {
        const QString portFile = folder_.filePath(QStringLiteral("port"));
        process_.start(QStringLiteral("python3"),
                       {QStringLiteral(OSTRIVEL_SOURCE_DIR "/tests/support/ipp-sheet-server.py"),
                        QString::fromLatin1(preferred), portFile});
        // Polled with a generous bound: the server writes the file once it listens.
        for (int i = 0; i < 400 && !QFile::exists(portFile); ++i) {
            QThread::msleep(50);
        }
        QFile file(portFile);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the printer did not start: "
                          << process_.readAllStandardError().toStdString();
        }
        cupsSetServer((QStringLiteral("127.0.0.1:") + QString::fromLatin1(file.readAll()))
                          .toUtf8()
                          .constData());
    }
    ~SheetServer() {
        cupsSetServer(nullptr);
        process_.kill();
        process_.waitForFinished();
    }
    SheetServer(const SheetServer&) = delete;
    SheetServer& operator=(const SheetServer&) = delete;

  private:
    QTemporaryDir folder_;
    QProcess process_;
};

struct TurnCase {
    const char* name;
    const char* preferred;
    QPageLayout::Orientation orientation;
    QMarginsF margins;  // millimetres, on the page's own left, top, right and bottom
};

class PrinterSheet : public ::testing::TestWithParam<TurnCase> {};

// The sheet's margins are 5 mm left, 15 top, 10 right, 20 bottom. A landscape page turned a
// quarter counter-clockwise (landscape, 4) has the sheet's bottom on its left; turned clockwise
// (reverse-landscape, 5), the sheet's top. A printer that does not say is taken to turn as IPP's
// landscape does, as CUPS's filters turn pages for a queue without a PPD.
TEST_P(PrinterSheet, MarginsTurnAsThePrinterTurnsThePage) {
    const TurnCase& c = GetParam();
    const SheetServer server(c.preferred);
    HandOverControl control;
    control.answerTimeout = 20s;
    const QPageLayout asked(QPageSize(QPageSize::Letter), c.orientation, QMarginsF());

    const QPageLayout sheet =
        queueSheet(QStringLiteral("sheets"), asked, /*paperAsked=*/false, control);

    EXPECT_EQ(sheet.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(sheet.orientation(), c.orientation);
    const QMarginsF margins = sheet.margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), c.margins.left(), 0.05);
    EXPECT_NEAR(margins.top(), c.margins.top(), 0.05);
    EXPECT_NEAR(margins.right(), c.margins.right(), 0.05);
    EXPECT_NEAR(margins.bottom(), c.margins.bottom(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrinterSheet,
    ::testing::Values(
        TurnCase{"landscape_turned_counter_clockwise", "4", QPageLayout::Landscape,
                 QMarginsF(20, 5, 15, 10)},
        TurnCase{"landscape_turned_clockwise", "5", QPageLayout::Landscape,
                 QMarginsF(15, 10, 20, 5)},
        TurnCase{"landscape_by_default", "none", QPageLayout::Landscape, QMarginsF(20, 5, 15, 10)},
        TurnCase{"upright_either_way", "5", QPageLayout::Portrait, QMarginsF(5, 15, 10, 20)}),
    testing::CaseName());

}  // namespace
}  // namespace ostrivel
