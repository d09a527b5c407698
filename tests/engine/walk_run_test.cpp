// SPDX-License-Identifier: GPL-3.0-or-later
// Blocks and the walk inside a whole Print command: the grand total after the last block, and a
// cancel click deep in the tree.

#include <gtest/gtest.h>

#include "tests/engine/listing_run_rig.h"

namespace ostrivel::testing {
namespace {

// Fills the rig's file system, runs print() to its end and then reads back what the rig recorded:
// the drawn texts with their page and position, the device's ended and aborted counts, the status
// panel and the directories still open. Settings, files and the onPause hook have to be in place
// before print(), because the whole run takes place inside that call.
TEST(RunWithBlocks, TheGrandTotalGoesToAFreshPageWhenTheLastSubtotalFilledThePage) {
    RunRig rig;
    // Below the heading the lines stand at 330, 390, ... 2970: the directory line and 43 rows
    // leave the subtotal the page's last line.
    rig.fileSystem.numberedFiles("/top", 43, 1, 0);

    rig.engine.print();

    const std::vector<DrawnText> page1 = rig.device.onPage(1);
    ASSERT_FALSE(page1.empty());
    EXPECT_EQ(page1.back().text, "43 files;  43 bytes");
    // The subtotal is the 45th line of the page: 330 + 44 * 60 = 2970.
    EXPECT_EQ(page1.back().y, 2970);
    const std::vector<DrawnText> page2 = rig.device.onPage(2);
    // Two heading texts and the total, so no row or subtotal is drawn a second time. The size
    // check is fatal because the lines below index into the vector.
    ASSERT_EQ(page2.size(), 3u);
    EXPECT_EQ(page2[0].text, "Directory of /top/*.*");
    EXPECT_EQ(page2[2], (DrawnText{2, 150, 330, true, "Total: 43 files;  43 bytes"}));
    EXPECT_EQ(rig.device.ended, 1);
}

TEST(RunWithBlocks, TheWalkAddsEverySubdirectoryIntoTheTotal) {
    RunRig rig;
    rig.settings.includeSub = true;
    rig.fileSystem.numberedFiles("/top", 2, 1, 0);
    // /top/A holds only X and no files of its own, which gives the "0 files" subtotal expected
    // below.
    rig.fileSystem.numberedFiles("/top/A/X", 3, 1, 0);
    rig.fileSystem.numberedFiles("/top/B", 4, 1, 0);

    rig.engine.print();

    QStringList subtotals;
    for (const DrawnText& t : rig.device.texts) {
        if (t.text.contains(u" files;  ")) {
            subtotals << t.text;
        }
    }
    // A subtotal leaves out what lies deeper: the 3 files of X do not show under A. Only the last
    // line adds up the blocks, 2 + 0 + 3 + 4 = 9.
    EXPECT_EQ(subtotals, (QStringList{"2 files;  2 bytes", "0 files;  0 bytes", "3 files;  3 bytes",
                                      "4 files;  4 bytes", "Total: 9 files;  9 bytes"}));
    EXPECT_EQ(rig.fileSystem.openNow(), 0);
    EXPECT_EQ(rig.host.panels[0], QString());
}

TEST(RunWithBlocks, ACancelClickDeepInTheTreeEndsTheWholeRun) {
    RunRig rig;
    rig.settings.includeSub = true;
    rig.fileSystem.numberedFiles("/top/A/B/C", 10, 1, 0);
    rig.fileSystem.numberedFiles("/top/A/D", 1, 1, 0);
    rig.fileSystem.numberedFiles("/top/E", 1, 1, 0);
    rig.host.onPause = [&rig](int) {
        // The hook can run again after the click, so the cancelled flag keeps cancel() to one
        // call.
        if (rig.findText(QStringLiteral("F003.TXT")) != nullptr && !rig.runState().cancelled) {
            rig.engine.cancel();
        }
    };

    rig.engine.print();

    EXPECT_EQ(rig.device.aborted, 1);
    EXPECT_EQ(rig.device.ended, 0);
    EXPECT_EQ(rig.findText(QStringLiteral("F004.TXT")), nullptr);
    EXPECT_EQ(rig.findText(QStringLiteral("/top/A/D")), nullptr);
    EXPECT_EQ(rig.findText(QStringLiteral("/top/E")), nullptr);
    EXPECT_EQ(rig.findText(QStringLiteral("Total: ")), nullptr);
    EXPECT_EQ(rig.host.panels[0], "Printing canceled");
    EXPECT_EQ(rig.fileSystem.openNow(), 0);
}

}  // namespace
}  // namespace ostrivel::testing
