// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens: every control where the layout puts it, with its caption and its
// default, the tab order, the menu and the window's own attributes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "widgets/choice_group_box.h"
#include "widgets/design_scale.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"
#include "widgets/icon_button.h"
#include "widgets/mount_chooser.h"
#include "widgets/run_status_bar.h"
#include "window/window_layout.h"

namespace ostrivel::testing {
namespace {

// Compares the window's controls, menus and settings with tables of expected values, then works
// the controls and checks what follows. The fixture gives each of its tests a new window whose
// current directory at creation is a temporary folder holding only one.txt. Tests reach controls
// by object name through control() or through the window's controls() struct, and read the
// resulting state through settingsOf. The scaling rule needs no MainWindow: it lays controls out
// on bare widgets at several scales and compares them by name. The access key test builds its own
// window, because it has to count print dialogs.
class WindowLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(tree_.isValid());
        makeFile(tree_.path(), QStringLiteral("one.txt"));
        WindowOptions options;
        // Only the current directory is set, not startDirectory, so the window has to take its
        // folder from the process.
        options.directory = tree_.path();
        made_ = makeWindow(options);
    }
    MainWindow& window() { return *made_.window; }
    // Gives null when no descendant has both this object name and type T, so a control of another
    // type reads the same as a missing one.
    template <typename T>
    T* control(const char* name) {
        return window().findChild<T*>(QString::fromLatin1(name));
    }

    // Members are destroyed in reverse order: the window goes first, and the folder it lists is
    // removed after it.
    QTemporaryDir tree_;
    WindowUnderTest made_;
};

// The layout's rule: each control's place and size are its design rectangle scaled by the
// desktop font's height over 16. Laid out at the design scale (one screen pixel per design pixel)
// and again at one and a half and at two times it, every control stands where the scaled design
// puts it. A list keeps its place and width and holds whole lines; a check box keeps its place
// and height and may widen with its caption.
TEST(WindowLayoutRule, EveryControlIsItsDesignRectangleScaled) {
    TestBrowseSource source({Drive{QStringLiteral("/"), QStringLiteral("/dev/root")}}, {});
    QWidget designClient;
    // At this scale the geometry read back from a control is its design rectangle, which makes
    // this layout the reference for the others.
    layOutControls(&designClient, DesignScale(DesignScale::kDesignFontHeight), source);
    const QList<QWidget*> designed = designClient.findChildren<QWidget*>();
    // Guards against a pass with nothing compared: with an empty list the loops below would check
    // nothing.
    ASSERT_GT(designed.size(), 20);
    // Dividing by 16 gives factors 1.5 and 2, so a design width of 100 should come out as 150 and
    // then 200.
    for (const int fontHeight : {24, 32}) {
        SCOPED_TRACE(fontHeight);
        const DesignScale scale(fontHeight);
        QWidget client;
        layOutControls(&client, scale, source);
        for (const QWidget* original : designed) {
            // The controls of the client area and of its groups; what stands inside a control
            // (a list's viewport, a group's buttons) is the control's own affair.
            const QWidget* parent = original->parentWidget();
            // Keeps named direct children of the client and of its children. The parent is never
            // null here, as each widget found descends from designClient; the grandparent may be
            // null, which simply does not match. Unnamed widgets are left out because the name is
            // the only link between the two layouts.
            if (original->objectName().isEmpty() ||
                (parent != &designClient && parent->parentWidget() != &designClient)) {
                continue;
            }
            SCOPED_TRACE(original->objectName().toStdString());
            const auto* widget = client.findChild<QWidget*>(original->objectName());
            ASSERT_NE(widget, nullptr);
            // Geometry is relative to the parent, so the comparison below means something only if
            // both layouts put the control in the same group.
            EXPECT_EQ(widget->parentWidget()->objectName(), original->parentWidget()->objectName());
            const QRect expected = scale.rect(original->geometry());
            if (const auto* list = qobject_cast<const BrowseListView*>(widget)) {
                EXPECT_EQ(list->pos(), expected.topLeft());
                EXPECT_EQ(list->width(), expected.width());
                // The frame takes its width at the top and again at the bottom; what is left must
                // divide evenly into lines. With a frame of 1 and lines of 24, a height of 242
                // leaves 240, which is ten lines, while 250 would leave a remainder of 8.
                EXPECT_EQ((list->height() - 2 * list->frameWidth()) % list->lineHeight(), 0);
                EXPECT_EQ(list->lineHeight(), scale.toScreen(16));
            } else if (qobject_cast<const QCheckBox*>(widget) != nullptr) {
                EXPECT_EQ(widget->pos(), expected.topLeft());
                EXPECT_EQ(widget->height(), expected.height());
            } else {
                EXPECT_EQ(widget->geometry(), expected);
            }
        }
    }
}

// On the window as it opens: every control lies inside its parent, lists hold whole lines that
// fit their rectangles, and no control covers another of the same parent.
TEST_F(WindowLayout, ControlsLieInsideTheirParentsAndNoneCoversAnother) {
    auto* client = control<QWidget>("client");
    ASSERT_NE(client, nullptr);
    QList<QWidget*> placed;
    // Picks the same two levels as the scaling test, but drops hidden widgets, since one of those
    // may share its place with another control. isHidden is asked and not isVisible, because the
    // window has not been shown and isVisible would reject each of them.
    for (QWidget* widget : client->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->isHidden() &&
            (widget->parentWidget() == client ||
             widget->parentWidget()->parentWidget() == client)) {
            placed << widget;
        }
    }
    ASSERT_GT(placed.size(), 20);
    for (const QWidget* widget : placed) {
        SCOPED_TRACE(widget->objectName().toStdString());
        // Both rectangles are in the parent's coordinates: rect() starts at 0,0 and geometry() is
        // measured from there.
        EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()))
            << "reaches out of " << widget->parentWidget()->objectName().toStdString();
        for (const QWidget* other : placed) {
            // Only siblings are compared, since geometries under different parents have different
            // origins. Controls that merely touch pass: one at x 0 with width 10 covers 0 to 9 and
            // does not intersect a neighbour starting at 10.
            if (other != widget && other->parentWidget() == widget->parentWidget()) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << "covers " << other->objectName().toStdString();
            }
        }
    }
}

// One expected check box. The caption is the raw text, with & before the access key, so a moved
// access key fails the comparison as a changed word does.
struct CheckBoxDefault {
    const char* name;
    const char* parent;
    const char* caption;
    bool checked;
};

// Listing directories only is the one option that starts switched off.
const CheckBoxDefault kCheckBoxes[] = {
    {"includeSubdirectoriesCheck", "subdirectoriesGroup", "&Include subdirectories", true},
    {"directoriesOnlyCheck", "subdirectoriesGroup", "List directories &only (no files)", false},
    {"shortNameCheck", "fieldsGroup", "&Short Name", true},
    {"longNameCheck", "fieldsGroup", "&Long Name", true},
    {"sizeCheck", "fieldsGroup", "Si&ze", true},
    {"dateCheck", "fieldsGroup", "&Date/Time", true},
    {"attributesCheck", "fieldsGroup", "&Attributes", true},
};

TEST_F(WindowLayout, CheckBoxesHaveTheirCaptionsAccessKeysAndDefaults) {
    for (const CheckBoxDefault& c : kCheckBoxes) {
        SCOPED_TRACE(c.name);
        auto* box = control<QCheckBox>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(box->isChecked(), c.checked);
    }
}

// One expected group of radio buttons, with its items in the order of their indexes.
struct RadioDefault {
    const char* name = nullptr;
    const char* title = nullptr;
    QStringList items;
};

TEST_F(WindowLayout, RadioGroupsHaveTheirItemsWithTheFirstSelected) {
    const RadioDefault groups[] = {
        {"sortFieldGroup",
         " Sort &By ",
         {"Short Name", "Long Name", "Extension", "Size", "Date/Time"}},
        {"sortOrderGroup", " Sor&t Order ", {"Ascending", "Descending"}},
        {"columnsGroup", "Colu&mns", {"1", "2", "4"}},
    };
    for (const RadioDefault& g : groups) {
        SCOPED_TRACE(g.name);
        auto* group = control<ChoiceGroupBox>(g.name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromLatin1(g.title));
        // Fatal, because the loop indexes g.items by the group's count and would run past its end
        // if the group had more buttons.
        ASSERT_EQ(group->count(), g.items.size());
        for (int i = 0; i < group->count(); ++i) {
            EXPECT_EQ(group->button(i)->text(), g.items[i]);
        }
        // Index 0 stands for Short Name, Ascending and one column, the same defaults that the
        // settings test reads as enum values.
        EXPECT_EQ(group->checkedIndex(), 0);
    }
    // The Columns items stand side by side on one line.
    auto* columns = control<ChoiceGroupBox>("columnsGroup");
    EXPECT_EQ(columns->button(0)->y(), columns->button(2)->y());
    // Strictly rising x positions also fix the order from left to right as 1, 2, 4.
    EXPECT_LT(columns->button(0)->x(), columns->button(1)->x());
    EXPECT_LT(columns->button(1)->x(), columns->button(2)->x());
}

TEST_F(WindowLayout, GroupCaptionsAreThoseOfTheLayout) {
    // The spaces around a caption are compared too, and an empty string means the group must have
    // no title at all.
    const std::pair<const char*, const char*> captions[] = {
        {"directoriesGroup", " Di&rectories "},          {"drivesGroup", " Driv&es "},
        {"patternGroup", " Files to incl&ude: "},        {"subdirectoriesGroup", ""},
        {"fieldsGroup", " File Information "},           {"fontGroup", " Fo&nt "},
        {"filesGroup", " Files in &Current Directory "},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name);
        auto* group = control<QGroupBox>(name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromLatin1(caption));
    }
}

TEST_F(WindowLayout, TheSettingsReadTheirDefaults) {
    MainWindow& w = window();
    EXPECT_TRUE(settingsOf(w).shortNameOn());
    EXPECT_TRUE(settingsOf(w).longNameOn());
    EXPECT_TRUE(settingsOf(w).sizeOn());
    EXPECT_TRUE(settingsOf(w).dateOn());
    EXPECT_TRUE(settingsOf(w).attributesOn());
    EXPECT_EQ(settingsOf(w).sortField(), SortField::ShortName);
    EXPECT_EQ(settingsOf(w).sortOrder(), SortOrder::Ascending);
    EXPECT_EQ(settingsOf(w).columns(), Columns::One);
    // The size as a number, not the index in the box: index 2 of a list that starts at 8 gives 10.
    EXPECT_EQ(settingsOf(w).fontSize(), 10);
    EXPECT_TRUE(settingsOf(w).includeSubdirectories());
    EXPECT_FALSE(settingsOf(w).directoriesOnly());
    EXPECT_EQ(settingsOf(w).filePattern(), QStringLiteral("*.*"));
    // The temporary folder may be reached through a symbolic link, whereas the current directory
    // comes back resolved; canonicalPath brings the expected value to the same form.
    EXPECT_EQ(settingsOf(w).directory(), QDir(tree_.path()).canonicalPath());
    EXPECT_EQ(w.controls().fileList->directory(), settingsOf(w).directory());
    EXPECT_EQ(w.controls().fileList->mask(), QStringLiteral("*.*"));
    // Can be read straight away because makeWindow waited for the lists, and the folder holds only
    // the file made in SetUp.
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("one.txt")});
    // The single drive in the default WindowOptions.
    EXPECT_EQ(w.controls().mountChooser->drive(), QStringLiteral("/"));
}

// A click on the radio button's indicator, which every button has whatever its caption's width.
void clickRadio(QRadioButton* button) {
    // mouseClick would otherwise aim at the middle of the widget, which in a wide button with a
    // short caption can lie beyond the part that reacts. For a button 20 high the click lands at
    // 4, 10.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

// Each radio button and size item gives its own value, read at the moment of asking.
TEST_F(WindowLayout, TheSettingsFollowEveryChoiceOfTheControls) {
    const WindowControls& c = window().controls();
    // Binding the returned object to a const reference keeps it alive to the end of the test. One
    // object serves for each reading below, so a value copied when it was made would show up as
    // stale.
    const ListingSettings& settings = settingsOf(window());
    // Listed in the order of the buttons, since the loop pairs button i with fields[i].
    const SortField fields[] = {SortField::ShortName, SortField::LongName, SortField::Extension,
                                SortField::Size, SortField::DateTime};
    for (int i = 0; i < c.sortFieldGroup->count(); ++i) {
        clickRadio(c.sortFieldGroup->button(i));
        EXPECT_EQ(settings.sortField(), fields[i]) << i;
    }
    clickRadio(c.sortOrderGroup->button(1));
    EXPECT_EQ(settings.sortOrder(), SortOrder::Descending);
    // Ascending is also the default, so it is chosen again after Descending to show that the click
    // brings it back.
    clickRadio(c.sortOrderGroup->button(0));
    EXPECT_EQ(settings.sortOrder(), SortOrder::Ascending);
    const Columns columns[] = {Columns::One, Columns::Two, Columns::Four};
    for (int i = 0; i < c.columnsGroup->count(); ++i) {
        clickRadio(c.columnsGroup->button(i));
        EXPECT_EQ(settings.columns(), columns[i]) << i;
    }
    for (int i = 0; i < c.fontSizeBox->count(); ++i) {
        c.fontSizeBox->setCurrentIndex(i);
        // The box holds 8 to 12 in steps of one, so index 0 reads 8 and index 4 reads 12.
        EXPECT_EQ(settings.fontSize(), 8 + i);
    }
    // Index -1 clears the selection; the setting then has no value, and does not fall back to a
    // default or to the last size.
    c.fontSizeBox->setCurrentIndex(-1);
    EXPECT_EQ(settings.fontSize(), std::nullopt);

    // Pairs each box with the getter that must follow it. The getters are pointers to members of
    // the ListingSettings interface, called through the one settings object.
    const std::pair<QCheckBox*, bool (ListingSettings::*)() const> checks[] = {
        {c.shortNameCheck, &ListingSettings::shortNameOn},
        {c.longNameCheck, &ListingSettings::longNameOn},
        {c.sizeCheck, &ListingSettings::sizeOn},
        {c.dateCheck, &ListingSettings::dateOn},
        {c.attributesCheck, &ListingSettings::attributesOn},
        {c.includeSubdirectoriesCheck, &ListingSettings::includeSubdirectories},
        {c.directoriesOnlyCheck, &ListingSettings::directoriesOnly},
    };
    for (const auto& [box, read] : checks) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Flipping twice reads both states whatever the default is, and leaves the box as it was
        // before the next one is tried.
        box->setChecked(!box->isChecked());
        EXPECT_EQ((settings.*read)(), box->isChecked());
        box->setChecked(!box->isChecked());
        EXPECT_EQ((settings.*read)(), box->isChecked());
    }
    c.patternEdit->setText(QStringLiteral("*.txt"));
    EXPECT_EQ(settings.filePattern(), QStringLiteral("*.txt"));
}

TEST_F(WindowLayout, FontBoxesAreDropDownListsAndTheSizeListHasItsFiveSizes) {
    auto* sizes = control<QComboBox>("fontSizeBox");
    auto* fonts = control<QComboBox>("fontBox");
    EXPECT_FALSE(sizes->isEditable());
    EXPECT_FALSE(fonts->isEditable());
    QStringList items;
    for (int i = 0; i < sizes->count(); ++i) {
        items << sizes->itemText(i);
    }
    // The order matters as well as the items, because the settings test works out each size from
    // its index.
    EXPECT_EQ(items, (QStringList{"8", "9", "10", "11", "12"}));
    // Index 2 is "10", in agreement with the default font size the settings report.
    EXPECT_EQ(sizes->currentIndex(), 2);
}

TEST_F(WindowLayout, TheWindowIsFixedWithMinimizeButNoMaximize) {
    MainWindow& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ostrivel"));
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The sizes below are read only after the window has been shown and exposed, when its layout
    // has been applied.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // 692 by 529 is the client area in design pixels. At a factor of 1.5 the width would be 1038.
    EXPECT_EQ(w.centralWidget()->size(), w.scale().size(692, 529));
    // The layout's button face is the desktop's: see the theme tests.
    EXPECT_EQ(w.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

// Both widths are design pixels put through the window's scale: at a factor of 1.5 the panels are
// 870 and 150 wide. The Cancel panel's left edge must equal the Progress panel's width, so the two
// meet without a gap or an overlap.
TEST_F(WindowLayout, TheStatusBarHasTwoEmptyPanelsOf580And100) {
    MainWindow& w = window();
    EXPECT_EQ(w.controls().statusBar->panelRect(RunStatusBar::Panel::Progress).width(),
              w.scale().toScreen(580));
    EXPECT_EQ(w.controls().statusBar->panelRect(RunStatusBar::Panel::Cancel).left(),
              w.scale().toScreen(580));
    EXPECT_EQ(w.controls().statusBar->panelRect(RunStatusBar::Panel::Cancel).width(),
              w.scale().toScreen(100));
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Progress), QString());
    EXPECT_EQ(w.controls().statusBar->panelText(RunStatusBar::Panel::Cancel), QString());
}

TEST_F(WindowLayout, ThePrintButtonHasItsCaptionAndPicture) {
    auto* print = control<IconButton>("printButton");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("&Print"));
    const QIcon picture(QStringLiteral(":/ostrivel/printer.svg"));
    // A QIcon can be built from a path that leads nowhere, so the picture is rendered: a null
    // pixmap means the resource is absent or cannot be drawn.
    EXPECT_FALSE(picture.pixmap(32, 32).isNull());
}

// The menus and the keys that reach them: Ctrl+P is Print, Ctrl+Shift+P the preview, F5 reads
// both lists again, Alt+Up and Backspace go up a folder.
TEST_F(WindowLayout, TheMenusHoldPrintPreviewExportExitRefreshUpAndHelpWithTheirKeys) {
    MainWindow& w = window();
    QStringList bar;
    // The menu bar's own actions are the menu titles, from left to right.
    for (QAction* action : w.menuBar()->actions()) {
        bar << action->text();
    }
    EXPECT_EQ(bar, (QStringList{"&File", "&View", "&Help"}));
    const WindowControls& c = w.controls();
    const struct {
        QMenu* menu = nullptr;
        QList<QAction*> items;  // null for a separator
    } menus[] = {
        {c.fileMenu, {c.printAction, c.previewAction, c.exportAction, nullptr, c.exitAction}},
        {c.viewMenu, {c.refreshAction, c.upAction}},
        {c.helpMenu, {c.contentsAction, nullptr, c.aboutAction}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu->title().toStdString());
        const QList<QAction*> actions = m.menu->actions();
        // Fatal, as the loop uses one index for both lists. Separators count as entries: the File
        // menu has five, one of them a separator.
        ASSERT_EQ(actions.size(), m.items.size());
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i]->isSeparator(), m.items[i] == nullptr);
            if (m.items[i] != nullptr) {
                // Compares pointers, so the menu must hold the very action that controls() hands
                // out and not another with the same text.
                EXPECT_EQ(actions[i], m.items[i]);
            }
        }
    }
    // The texts hold an ellipsis outside Latin-1, so they are decoded as UTF-8 below, unlike the
    // captions in the other tables.
    const struct {
        QAction* action = nullptr;
        const char* text = nullptr;
        QList<QKeySequence> keys;
    } items[] = {
        {c.printAction, "&Print\u2026", {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {c.previewAction, "Print Pre&view\u2026", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}},
        {c.exportAction, "&Export Listing\u2026", {QKeySequence(Qt::CTRL | Qt::Key_E)}},
        {c.exitAction, "E&xit", {}},
        {c.refreshAction, "&Refresh", {QKeySequence(Qt::Key_F5)}},
        {c.upAction,
         "&Up One Folder",
         {QKeySequence(Qt::ALT | Qt::Key_Up), QKeySequence(Qt::Key_Backspace)}},
        {c.contentsAction, "&Contents", {}},
        {c.aboutAction, "&About", {}},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.text);
        EXPECT_EQ(item.action->text(), QString::fromUtf8(item.text));
        // The whole list is compared, in order: a missing, extra or swapped key fails, and an
        // empty list means the action must have no shortcut.
        EXPECT_EQ(item.action->shortcuts(), item.keys);
    }
}

TEST(AccessKeys, AltAndTheUnderlinedLetterWorkTheControl) {
    // Declared before the window because the dialog callback holds a reference to it, so it
    // outlives the window that may call back.
    int dialogs = 0;
    WindowOptions options;
    options.printDialog = [&](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    };
    WindowUnderTest made = makeWindow(options);
    MainWindow& w = *made.window;
    // Shortcuts and keyboard focus belong to the active window, so no key is sent until this one
    // is active.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::pair<Qt::Key, QCheckBox*> boxes[] = {
        {Qt::Key_I, w.controls().includeSubdirectoriesCheck},
        {Qt::Key_O, w.controls().directoriesOnlyCheck},
        {Qt::Key_S, w.controls().shortNameCheck},
        {Qt::Key_L, w.controls().longNameCheck},
        {Qt::Key_Z, w.controls().sizeCheck},
        {Qt::Key_D, w.controls().dateCheck},
        {Qt::Key_A, w.controls().attributesCheck},
    };
    for (const auto& [key, box] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The state is read before the key goes out and only a change is looked for, so the table
        // needs no defaults.
        const bool before = box->isChecked();
        QTest::keyClick(&w, key, Qt::AltModifier);
        // A mnemonic clicks the way a mouse would, after a short press.
        EXPECT_TRUE(QTest::qWaitFor([&, box = box] { return box->isChecked() != before; }));
    }
    // The count must be exactly 1, so a dialog opened by one of the check box keys above would
    // make this wait fail as well.
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs == 1; }));
    // The lists, the drive box, the pattern field, the font box and the choices are reached
    // through their groups' captions; a group of choices gives the focus to its chosen one.
    const std::pair<Qt::Key, QWidget*> focused[] = {
        {Qt::Key_R, w.controls().directoryList},
        {Qt::Key_C, w.controls().fileList},
        {Qt::Key_N, w.controls().fontBox},
        {Qt::Key_E, w.controls().mountChooser},
        {Qt::Key_U, w.controls().patternEdit},
        {Qt::Key_B, w.controls().sortFieldGroup->button(0)},
        {Qt::Key_T, w.controls().sortOrderGroup->button(0)},
        {Qt::Key_M, w.controls().columnsGroup->button(0)},
    };
    // The name in the trace is empty for a widget without an object name; the key still tells the
    // entries apart by their order.
    for (const auto& [key, control] : focused) {
        SCOPED_TRACE(control->objectName().toStdString());
        QTest::keyClick(&w, key, Qt::AltModifier);
        // The copy in the capture is needed because C++17 does not let a lambda capture a
        // structured binding by name alone. The wait allows for focus that moves only once events
        // have run.
        EXPECT_TRUE(QTest::qWaitFor([&, control = control] { return control->hasFocus(); }));
    }
}

// No two controls or menus share an access key.
TEST_F(WindowLayout, AccessKeysDoNotClash) {
    MainWindow& w = window();
    QStringList texts;
    // QAbstractButton takes in the check boxes, the radio buttons and the print button together.
    for (QAbstractButton* button : w.findChildren<QAbstractButton*>()) {
        texts << button->text();
    }
    for (QGroupBox* group : w.findChildren<QGroupBox*>()) {
        texts << group->title();
    }
    for (QAction* action : w.menuBar()->actions()) {
        texts << action->text();
    }
    QSet<QChar> keys;
    for (const QString& text : texts) {
        // Takes the character after the first &. In " Sort &By " the & is at 6 and the key is the
        // character at 7, "b" in lower case. A text with no &, or with one at its very end, has no
        // key and is skipped.
        const qsizetype at = text.indexOf(u'&');
        if (at < 0 || at + 1 >= text.size()) {
            continue;
        }
        // Alt with a letter ignores case, so "&File" and a caption with "&f" would count as a
        // clash.
        const QChar key = text.at(at + 1).toLower();
        EXPECT_FALSE(keys.contains(key)) << text.toStdString();
        keys.insert(key);
    }
    // Keeps the test from passing when few or no keys were found and there was nothing to clash.
    EXPECT_GE(keys.size(), 12);
}

// The control of the layout that `widget` belongs to: itself, or its group for a radio button.
QString ownerName(QWidget* widget) {
    // The radio button's parent is its group box, so buttons of one group share one name and can
    // be merged by the caller.
    if (qobject_cast<QRadioButton*>(widget) != nullptr) {
        return widget->parentWidget()->objectName();
    }
    return widget->objectName();
}

TEST_F(WindowLayout, TabMovesThroughTheControlsInTheLayoutsOrder) {
    MainWindow& w = window();
    QStringList order;
    QWidget* at = w.controls().directoryList;
    // The focus chain is a ring, so the walk ends when it is back at directoryList. The condition
    // stands at the end so that the first widget is recorded before it is compared.
    do {
        // Keeps what Tab can stop at inside the central widget; disabled widgets and those in the
        // menu bar or status bar are passed over.
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled() &&
            w.centralWidget()->isAncestorOf(at)) {
            const QString name = ownerName(at);
            // Only neighbours with the same name are merged. The five sort field buttons become
            // one entry, but a group whose buttons were split by another control would appear
            // twice and fail the comparison.
            if (order.isEmpty() || order.back() != name) {
                order << name;
            }
        }
        at = at->nextInFocusChain();
    } while (at != w.controls().directoryList);
    EXPECT_EQ(order, (QStringList{"directoryList", "mountChooser", "patternEdit",
                                  "includeSubdirectoriesCheck", "directoriesOnlyCheck",
                                  "shortNameCheck", "longNameCheck", "sizeCheck", "dateCheck",
                                  "attributesCheck", "sortFieldGroup", "sortOrderGroup", "fontBox",
                                  "fontSizeBox", "printButton", "fileList", "columnsGroup"}));
}

}  // namespace
}  // namespace ostrivel::testing
