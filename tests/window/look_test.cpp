// SPDX-License-Identifier: GPL-3.0-or-later
// How the window looks on a desktop: its colours under a dark theme, the radio groups below
// their frames' top lines, texts that fit (the progress text, the boxes' titles, the help
// window's title).
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include "about/about_box.h"
#include "tests/window/window_fixture.h"
#include "widgets/choice_group_box.h"
#include "widgets/help_window.h"
#include "widgets/icon_button.h"
#include "widgets/message_boxes.h"
#include "widgets/run_status_bar.h"

namespace ostrivel::testing {
namespace {

// A dark desktop theme for the test's length; the application's own palette comes back after.
class DarkTheme {
  public:
    DarkTheme() : saved_(QApplication::palette()) {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(40, 42, 46));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(25, 26, 28));
        dark.setColor(QPalette::AlternateBase, QColor(45, 47, 50));
        dark.setColor(QPalette::Text, QColor(235, 235, 235));
        dark.setColor(QPalette::Button, QColor(50, 52, 56));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(60, 110, 190));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        QApplication::setPalette(dark);
        palette_ = dark;
    }
    ~DarkTheme() { QApplication::setPalette(saved_); }
    const QPalette& palette() const { return palette_; }

  private:
    QPalette saved_;
    QPalette palette_;
};

int lightness(QRgb pixel) {
    return QColor(pixel).lightness();
}

// Pixels of `image` inside `box` lighter than `above`.
int lightPixels(const QImage& image, const QRect& box, int above) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            count += lightness(image.pixel(x, y)) > above ? 1 : 0;
        }
    }
    return count;
}

TEST(Theme, UnderADarkPaletteTheWindowDrawsLightTextOnTheDarkBackground) {
    const DarkTheme theme;
    WindowUnderTest made = makeWindow();
    MainWindow& w = *made.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* client = w.centralWidget();
    EXPECT_EQ(client->palette().color(QPalette::Window), theme.palette().color(QPalette::Window));
    EXPECT_EQ(client->palette().color(QPalette::WindowText),
              theme.palette().color(QPalette::WindowText));

    const QImage shot = client->grab().toImage();
    // A spot of bare background, left of the first group.
    const QPoint bare = w.scale().rect(2, 2, 1, 1).topLeft();
    EXPECT_EQ(QColor(shot.pixel(bare)), theme.palette().color(QPalette::Window));
    // A check box's caption is drawn in light text on it.
    QCheckBox* check = w.controls().shortNameCheck;
    const QRect caption(check->mapTo(client, QPoint(0, 0)), check->size());
    EXPECT_GT(lightPixels(shot, caption.intersected(shot.rect()), 160), 10);
}

TEST(Theme, TheAboutBoxKeepsItsOwnColoursUnderADarkPalette) {
    const DarkTheme theme;
    AboutBox about;
    about.showBox();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0, 255, 255));
    EXPECT_EQ(about.palette().color(QPalette::WindowText), QColor(Qt::black));
    const QImage shot = about.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(0, 255, 255));
}

// The style decides where a group box's caption goes (Fusion draws it above the frame, whose top
// line then runs at the caption's foot); the group's contents begin below both, and so must the
// buttons, whatever the style.
TEST(RadioGroups, TheirButtonsStandBelowTheFramesTopLine) {
    WindowUnderTest made = makeWindow();
    MainWindow& w = *made.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (ChoiceGroupBox* group :
         {w.controls().sortFieldGroup, w.controls().sortOrderGroup, w.controls().columnsGroup}) {
        SCOPED_TRACE(group->objectName().toStdString());
        const QRect contents = group->contentsRect();
        for (int i = 0; i < group->count(); ++i) {
            const QRect button = group->button(i)->geometry();
            EXPECT_GE(button.top(), contents.top()) << i;
            EXPECT_LE(button.bottom(), contents.bottom()) << i;
        }
    }
}

// The common styles: where one needs more room than the layout gives, the boxes grow, so no
// caption, radio button, check box or box text is cut, and nothing leaves the window.
TEST(Styles, NoCaptionButtonOrBoxTextIsCutInAnyCommonStyle) {
    QStyle* const saved = QApplication::style();
    const QString savedName = saved->name();
    int tried = 0;
    const struct {
        const char* name;
        bool boldCaptions;
    } styles[] = {{"Fusion", false}, {"Adwaita", true}, {"Adwaita-Dark", true}, {"Windows", false}};
    for (const auto& [name, boldCaptions] : styles) {
        if (!QStyleFactory::keys().contains(QString::fromLatin1(name), Qt::CaseInsensitive)) {
            continue;  // not installed here
        }
        SCOPED_TRACE(name);
        ++tried;
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
        WindowUnderTest made = makeWindow();
        MainWindow& w = *made.window;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QRect client = w.centralWidget()->rect();
        for (QGroupBox* group : w.centralWidget()->findChildren<QGroupBox*>()) {
            SCOPED_TRACE(group->objectName().toStdString());
            EXPECT_TRUE(client.contains(group->geometry()));
            QFont font = group->font();
            font.setBold(boldCaptions);
            const int caption =
                QFontMetrics(font).horizontalAdvance(QString(group->title()).remove(u'&'));
            EXPECT_LT(caption, group->width());
        }
        for (ChoiceGroupBox* group : w.centralWidget()->findChildren<ChoiceGroupBox*>()) {
            SCOPED_TRACE(group->objectName().toStdString());
            for (int i = 0; i < group->count(); ++i) {
                QRadioButton* radio = group->button(i);
                const int indicator = radio->style()->pixelMetric(
                    QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio);
                EXPECT_GE(radio->height(), indicator) << i;
                EXPECT_LE(radio->geometry().bottom(), group->height()) << i;
                if (i > 0) {
                    EXPECT_FALSE(radio->geometry().intersects(group->button(i - 1)->geometry()))
                        << i;
                }
            }
        }
        for (QWidget* box : {static_cast<QWidget*>(w.controls().fontSizeBox),
                             static_cast<QWidget*>(w.controls().fontBox)}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_LE(box->geometry().right(), box->parentWidget()->width());
        }
        EXPECT_LE(w.controls().fontBox->geometry().right(), w.controls().fontSizeBox->x());
        // The size box is as wide as its longest size and its arrow need.
        EXPECT_GE(w.controls().fontSizeBox->width(), w.controls().fontSizeBox->sizeHint().width());
        for (QCheckBox* check : w.centralWidget()->findChildren<QCheckBox*>()) {
            SCOPED_TRACE(check->objectName().toStdString());
            EXPECT_GE(check->width(), check->sizeHint().width());
            // The indicator whole, the box inside its group's frame and clear of its neighbours.
            const int indicator =
                check->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, check);
            EXPECT_GE(check->height(), indicator);
            const QWidget* group = check->parentWidget();
            EXPECT_TRUE(group->rect().contains(check->geometry()));
            EXPECT_GE(check->geometry().top(), group->contentsRect().top());
            EXPECT_LE(check->geometry().bottom(), group->contentsRect().bottom());
            for (const QCheckBox* other : group->findChildren<QCheckBox*>()) {
                EXPECT_TRUE(other == check || !other->geometry().intersects(check->geometry()))
                    << other->objectName().toStdString();
            }
        }
        EXPECT_TRUE(client.contains(w.controls().statusBar->geometry()));
        EXPECT_TRUE(client.contains(w.controls().printButton->geometry()));
    }
    QApplication::setStyle(QStyleFactory::create(savedName));
    EXPECT_GE(tried, 1);
}

TEST(MessageBoxes, AnErrorBoxsMessageEndsInOneFullStop) {
    const std::pair<const char*, const char*> cases[] = {
        {"Printer selected is not valid", "Printer selected is not valid."},
        {"office: not accepting jobs.", "office: not accepting jobs."},
        {"Cannot read /x: No such file or directory\n",
         "Cannot read /x: No such file or directory."},
        {"Version 1.2", "Version 1.2."},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(withFullStop(QString::fromLatin1(message)), QString::fromLatin1(shown))
            << message;
    }
}

TEST(RunStatusBar, ALongProgressTextLosesItsMiddleSoItsEndStays) {
    RunStatusBar panels;
    panels.resize(400, 25);
    panels.setPanelWidths(300, 100);
    const QString path = QStringLiteral("Processing directory /home/user/") +
                         QString(QStringLiteral("very long folder name/")).repeated(8) +
                         QStringLiteral("where-the-run-is");
    panels.setPanelText(RunStatusBar::Panel::Progress, path);
    const QString shown = panels.shownText(RunStatusBar::Panel::Progress);
    EXPECT_NE(shown, path);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Processing"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("where-the-run-is"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(panels.fontMetrics().horizontalAdvance(shown), 300);

    panels.setPanelText(RunStatusBar::Panel::Progress, QStringLiteral("Processing directory /tmp"));
    EXPECT_EQ(panels.shownText(RunStatusBar::Panel::Progress),
              QStringLiteral("Processing directory /tmp"));
}

// The cancel click's box holds only a number; it is still as wide as its title needs, as the
// desktop shows it with the program's name after it.
TEST(MessageBoxes, ABoxWithAShortTextIsWideEnoughForItsTitle) {
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ostrivel"));
    const struct {
        const char* title = nullptr;
        const char* shown = nullptr;
    } cases[] = {
        {"Information", "Information \u2014 Ostrivel"},
        {"Ostrivel", "Ostrivel"},
        {"About Ostrivel", "About Ostrivel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(titleAsShown(title), QString::fromUtf8(c.shown));
        const std::unique_ptr<QMessageBox> box =
            makeMessageBox(nullptr, MessageBoxes::Kind::Information, title, QStringLiteral("600"));
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // The title, then the window's icon and three buttons of about a line's height each.
        EXPECT_GE(box->width(),
                  metrics.horizontalAdvance(QString::fromUtf8(c.shown)) + 5 * metrics.height());
        box->hide();
    }
    QGuiApplication::setApplicationDisplayName(saved);
}

// The desktop shows a window's title followed by the program's name unless the title ends with
// it; either way the program is named once.
TEST(HelpWindow, ItsTitleAsTheDesktopShowsItNamesTheProgramOnce) {
    const QString program = QStringLiteral("Ostrivel");
    const QString saved = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(program);
    HelpWindow help;
    const QString shown = titleAsShown(help.windowTitle());
    EXPECT_EQ(shown.count(program), 1) << shown.toStdString();
    QGuiApplication::setApplicationDisplayName(saved);
}

}  // namespace
}  // namespace ostrivel::testing
