// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: its look, its fixed text, and that OK and the close button only hide it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "about/about_box.h"
#include "widgets/design_scale.h"

namespace ostrivel {
namespace {

// QApplication takes argc by reference and keeps using argv, so both must outlive it. Static
// storage guarantees that, and the array ends with a null pointer as main's does.
int argc = 1;
char programName[] = "about_tests";
char* argv[] = {programName, nullptr};

// Widgets cannot be created without a QApplication. GoogleTest calls SetUp before the first test
// and TearDown after the last, so the one application spans all tests and is destroyed before
// static objects are.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc, argv); }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

// Registers the environment during static initialization. GoogleTest takes ownership of the
// pointer, so it must not be deleted here. The first test mentions the constant only to keep it
// from counting as unused.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

TEST(AboutBox, HasItsCaptionSizeAndColours) {
    (void)registered;
    AboutBox about;
    // Expected sizes are given in design units and go through the desktop's own scale, so the
    // checks hold for whatever font height the desktop has.
    const DesignScale scale = DesignScale::forDesktop();
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Ostrivel"));
    EXPECT_EQ(about.size(), scale.size(332, 243));
    // Equal minimum and maximum sizes are what makes a Qt window impossible to resize.
    EXPECT_EQ(about.minimumSize(), about.maximumSize());
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(about.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(about.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.okButton()->geometry(), scale.rect(124, 184, 89, 45));
    EXPECT_EQ(about.versionPanel()->geometry(), scale.rect(8, 8, 317, 161));
    EXPECT_FALSE(about.isVisible());
}

TEST(AboutBox, TheVersionTextShowsThreeCentredBoldBlackLines) {
    AboutBox about;
    const QTextDocument* text = about.versionText()->document();
    ASSERT_EQ(text->blockCount(), 3);
    // The text starts with a line break, so its first block is empty and the two visible lines are
    // blocks 1 and 2.
    const QStringList expected{QString(), QStringLiteral("Ostrivel 1.1"),
                               QStringLiteral("for Linux")};
    for (int i = 0; i < 3; ++i) {
        const QTextBlock line = text->findBlockByNumber(i);
        EXPECT_EQ(line.text(), expected[i]);
        // The mask drops vertical flags, which may be combined with the horizontal ones in the
        // same value.
        EXPECT_EQ(line.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    EXPECT_TRUE(about.versionText()->font().bold());
    // A child's geometry is relative to its parent while rect() starts at (0, 0), so equality
    // means the text covers the panel exactly.
    EXPECT_EQ(about.versionText()->geometry(), about.versionPanel()->rect());
    // The panel is disabled, yet the text stays black on aqua.
    const QPalette shown = about.versionText()->palette();
    EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::Base), QColor(0, 255, 255));
}

TEST(AboutBox, TheVersionTextCanBeNeitherSelectedNorEdited) {
    AboutBox about;
    about.showBox();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(about.versionPanel()->isEnabled());
    EXPECT_FALSE(about.versionText()->isEnabled());
    EXPECT_TRUE(about.versionText()->isReadOnly());
    // A QTextEdit gets its mouse events through its viewport, so the double click must be sent
    // there and not to the edit itself.
    QTest::mouseDClick(about.versionText()->viewport(), Qt::LeftButton, {},
                       about.versionText()->cursorRect(about.versionText()->textCursor()).center());
    QTest::keyClicks(about.versionText(), QStringLiteral("x"));
    EXPECT_FALSE(about.versionText()->textCursor().hasSelection());
    EXPECT_EQ(about.versionText()->toPlainText(), QStringLiteral("\nOstrivel 1.1\nfor Linux"));
    EXPECT_NE(QApplication::focusWidget(), about.versionText());
}

TEST(AboutBox, OkHidesItAndShowingAgainKeepsItsPlaceAndContent) {
    AboutBox about;
    about.showBox();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_FALSE(about.isModal());
    // The offset makes the place differ from the one chosen at first showing. The position is then
    // read back, not computed, because the window system may adjust a move.
    about.move(about.pos() + QPoint(17, 9));
    const QPoint moved = about.pos();
    QTest::mouseClick(about.okButton(), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    about.showBox();
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.pos(), moved);
    EXPECT_EQ(about.versionText()->toPlainText(), QStringLiteral("\nOstrivel 1.1\nfor Linux"));
}

TEST(AboutBox, TheCloseButtonHidesItWithoutDestroyingIt) {
    QPointer<AboutBox> about = new AboutBox;
    about->showBox();
    EXPECT_TRUE(about->close());
    // A box deleted on close would only have its deletion posted. Delivering deferred deletions
    // here makes the QPointer null in that case, so the next check cannot pass merely because no
    // event loop ran.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(about.isNull());
    EXPECT_FALSE(about->isVisible());
    // The box has no parent, so the test has to delete it.
    delete about.data();
}

// Checks the round trip at a boundary: the pixel for design unit 580 must not map past it, and the
// next pixel must reach at least 581.
TEST(DesignScale, KeepsDesignBoundariesOnScreenAtEveryScale) {
    for (int fontHeight = 10; fontHeight <= 40; ++fontHeight) {
        SCOPED_TRACE(fontHeight);
        const DesignScale scale(fontHeight);
        const int edge = scale.toScreen(580);
        EXPECT_LE(scale.toDesign(edge), 580);
        EXPECT_GE(scale.toDesign(edge + 1), 581);
        // From the design height upwards a design unit covers at least one pixel, so the way back
        // is exact. Below it one pixel can span several units, and only the bounds above hold.
        if (fontHeight >= DesignScale::kDesignFontHeight) {
            EXPECT_EQ(scale.toDesign(edge), 580);
            EXPECT_EQ(scale.toDesign(edge + 1), 581);
        }
        EXPECT_EQ(scale.toDesign(0), 0);
    }
    EXPECT_EQ(DesignScale(16).toScreen(692), 692);
    // Height 16 maps one to one, so height 24 scales by 1.5: 692 * 1.5 = 1038.
    EXPECT_EQ(DesignScale(24).toScreen(692), 1038);
}

}  // namespace
}  // namespace ostrivel
