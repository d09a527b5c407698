// SPDX-License-Identifier: GPL-3.0-or-later
// The window as assistive technology reads it through Qt's accessibility interfaces, which the
// AT-SPI bridge hands on to screen readers: names, the folder tree's levels, the status bar's
// text, and the cancel field's press. The change events need a platform with accessibility,
// which the offscreen one lacks: tests/scripts/window-atspi.sh hears them through AT-SPI.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "widgets/choice_group_box.h"
#include "widgets/folder_list.h"
#include "widgets/run_status_bar.h"

namespace ostrivel::testing {
namespace {

// Asks Qt for the accessible objects of a real window's widgets and compares their role, name,
// description and place with what a screen reader should be given. The fixture makes a small
// folder tree and a window on it afresh for each test, and a helper steps from the status bar's
// object to the child at an index. One test needs no window and works on a message box alone; the
// last walks the accessible tree below the central widget. Folder rows may still be loading when
// the window is made, so a test that reads them waits first.
QAccessibleInterface* panel(RunStatusBar* bar, int index) {
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(bar);
    return status != nullptr ? status->child(index) : nullptr;
}

class Accessibility : public ::testing::Test {
  protected:
    void SetUp() override {
        // The window opens in beta, so alpha lies above the open folder and gamma below it: the
        // row test needs both.
        QDir(tree_.path()).mkpath(QStringLiteral("alpha/beta/gamma"));
        makeFile(tree_.path(), QStringLiteral("alpha/beta/one.txt"));
        WindowOptions options;
        options.startDirectory = QDir(tree_.path()).filePath(QStringLiteral("alpha/beta"));
        made_ = makeWindow(options);
    }
    MainWindow& window() { return *made_.window; }

    // Declared before the window, so it is destroyed after it: the directory is removed only once
    // no window shows it.
    QTemporaryDir tree_;
    WindowUnderTest made_;
};

TEST_F(Accessibility, TheStatusBarIsAStatusBarWithATextAndACancelButton) {
    RunStatusBar* bar = window().controls().statusBar;
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    // Fatal on failure, because the panels are fetched below by the indexes 0 and 1.
    ASSERT_EQ(status->childCount(), 2);
    bar->setPanelText(RunStatusBar::Panel::Progress, QStringLiteral("Processing directory /a/*.*"));
    QAccessibleInterface* progress = panel(bar, 0);
    ASSERT_NE(progress->textInterface(), nullptr);
    // The end offset is the character count, so the whole text is compared and not just a part of
    // it.
    EXPECT_EQ(progress->textInterface()->text(0, progress->textInterface()->characterCount()),
              QStringLiteral("Processing directory /a/*.*"));
    EXPECT_EQ(progress->text(QAccessible::Name), QStringLiteral("Processing directory /a/*.*"));
    // The way up from the panel must agree with the way down to it, as assistive technology walks
    // the tree in both directions.
    EXPECT_EQ(status->indexOfChild(progress), 0);
    EXPECT_EQ(progress->parent(), status);
    QAccessibleInterface* cancel = panel(bar, 1);
    EXPECT_EQ(cancel->role(), QAccessible::Button);
    EXPECT_EQ(cancel->text(QAccessible::Name), QStringLiteral("Cancel"));
    EXPECT_EQ(cancel->text(QAccessible::Description), QStringLiteral("Cancel printing (Esc)"));
    ASSERT_NE(cancel->actionInterface(), nullptr);
    EXPECT_TRUE(cancel->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The panels lie where they are drawn, so a screen magnifier follows them.
    EXPECT_EQ(cancel->rect().topLeft(),
              bar->mapToGlobal(bar->panelRect(RunStatusBar::Panel::Cancel).topLeft()));
}

// The press of assistive technology is a click on the cancel field: its box, and the cancel.
TEST_F(Accessibility, PressingTheCancelButtonCancelsAsAClickThere) {
    QAccessibleInterface* cancel = panel(window().controls().statusBar, 1);
    ASSERT_NE(cancel, nullptr);
    cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Fatal on failure, because front() of an empty list is undefined.
    ASSERT_EQ(made_.boxes->size(), 1U);
    EXPECT_EQ(made_.boxes->front().kind, MessageBoxes::Kind::Information);
    const QString where = made_.boxes->front().text;
    // The box holds only a number. toInt() gives 0 for any other text, so this also fails when the
    // text is not a plain integer.
    EXPECT_GT(where.toInt(), 580);
    EXPECT_TRUE(window().listingJob().runState().cancelled);
    // The box's bare number is spoken with what it counts.
    EXPECT_EQ(
        made_.boxes->front().spoken,
        where + QStringLiteral(
                    ": where the click fell, in pixels from the left edge of the status bar"));
}

TEST(SpokenMessage, AScreenReaderSpeaksTheBoxsTextAsItIsToldTo) {
    // The box has no parent, so the pointer alone owns it. It is never shown: the accessible texts
    // must be right without that.
    const std::unique_ptr<QMessageBox> box =
        makeMessageBox(nullptr, MessageBoxes::Kind::Information, QStringLiteral("Information"),
                       QStringLiteral("630"));
    speakMessageAs(*box, QStringLiteral("630 pixels"));
    // Qt gives the label that holds a message box's text this object name, the one way to find it
    // from outside.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // What is seen stays 630; only what is spoken changes.
    EXPECT_EQ(label->text(), QStringLiteral("630"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), QStringLiteral("630 pixels"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box.get())->text(QAccessible::Description),
              QStringLiteral("630 pixels"));
}

// Each folder row says how deep it lies and in which folder.
TEST_F(Accessibility, TheFolderRowsTellTheirLevelAndParent) {
    FolderList* folders = window().controls().directoryList;
    // Runs the event loop until the folders are read. Without it the loop below could meet a list
    // that has only some of its rows.
    QTRY_VERIFY(!folders->isReading());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(folders);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Directories"));
    // Keyed by the row's name: of two rows with the same name the later one stays.
    QHash<QString, QString> described;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        if (row != nullptr && row->role() == QAccessible::ListItem) {
            described.insert(row->text(QAccessible::Name), row->text(QAccessible::Description));
        }
    }
    // The slashes of the path give its depth. For a tree at /tmp/x the count is 2: "/" is level 1,
    // tmp 2, x 3, alpha 4, so beta is 5 (depth + 3) and gamma 6 (depth + 4).
    const int depth = static_cast<int>(QDir(tree_.path()).absolutePath().count(u'/'));
    EXPECT_EQ(described.value(QStringLiteral("/")), QStringLiteral("Level 1"));
    EXPECT_EQ(described.value(QStringLiteral("beta")),
              QStringLiteral("Level %1, in alpha").arg(depth + 3));
    EXPECT_EQ(described.value(QStringLiteral("gamma")),
              QStringLiteral("Level %1, in beta").arg(depth + 4));
}

// The roles whose objects must carry a name. Others, such as plain containers and labels, are
// walked through but not checked.
bool isControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ComboBox:
        case QAccessible::List:
        case QAccessible::EditableText:
        case QAccessible::Grouping:
        case QAccessible::StatusBar:
            return true;
        default:
            return false;
    }
}

// Every control of the window has a name, without the layout's padding, and not its value.
TEST_F(Accessibility, EveryControlHasANameOfItsOwn) {
    // A stack of nodes still to visit, in place of recursion. The order of the visits does not
    // matter, since the names are only looked up afterwards.
    std::vector<QAccessibleInterface*> pending{
        QAccessible::queryAccessibleInterface(window().centralWidget())};
    QStringList names;
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (node == nullptr) {
            continue;
        }
        if (isControl(node->role())) {
            const QString name = node->text(QAccessible::Name);
            names << name;
            EXPECT_FALSE(name.trimmed().isEmpty()) << "role " << node->role();
            EXPECT_EQ(name, name.trimmed());
        }
        // Comes after the name check, so the list itself is still checked and only its rows are
        // left out.
        if (node->role() == QAccessible::List) {
            continue;  // its rows are its data
        }
        for (int i = 0; i < node->childCount(); ++i) {
            pending.push_back(node->child(i));
        }
    }
    // The loop above would also pass if it met no control at all; these names prove that the walk
    // reached the controls.
    for (const char* expected : {"Drives", "Font", "Font size", "Files to include", "1 column",
                                 "4 columns", "Files in Current Directory", "Subdirectories"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
    }
    EXPECT_FALSE(names.contains(QStringLiteral("10")));  // the size box's value, not its name
    QAccessibleInterface* columns =
        QAccessible::queryAccessibleInterface(window().controls().columnsGroup);
    EXPECT_EQ(columns->text(QAccessible::Description),
              QStringLiteral("See online help for information about restrictions on columns."));
}

}  // namespace
}  // namespace ostrivel::testing
