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

#include "main/directory_list_box.h"
#include "main/drive_combo_box.h"
#include "main/file_list_box.h"
#include "main/glyph_button.h"
#include "main/radio_group.h"
#include "main/status_panels.h"
#include "tests/main/window_fixture.h"

namespace ostrivel::testing {
namespace {

// Opens a window on a folder holding a single file and leaves it hidden. Geometry, captions and
// tab order can be read without showing it; a test that needs it on the screen shows it itself.
class WindowLayout : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        // The only file in the folder, and so the whole content expected of the file list in the
        // test of the defaults.
        makeFile(tree_.path(), QStringLiteral("one.txt"));
        WindowOptions options;
        options.directory = tree_.path();
        made_ = makeWindow(options);
    }
    TfrmMain& window() { return *made_.window; }
    // Searches the whole tree of children by object name and type. The result is null when the
    // name is missing or belongs to another class, so a test that asserts it is not null checks
    // the control's type as well.
    template <typename T>
    T* control(const char* name) {
        return window().findChild<T*>(QString::fromLatin1(name));
    }

    QTemporaryDir tree_;
    // Declared after the folder, so the window is destroyed first and never outlives the directory
    // it shows.
    WindowUnderTest made_;
};

// `left` and `top` count from the parent's corner, as QWidget's own geometry does, so moving a
// group leaves the rows of its children unchanged.
struct Placement {
    const char* name;
    const char* parent;
    int left, top, width, height;
};

// Positions and sizes in design pixels, parents by name ("client" is the form's client area).
const Placement kPlacements[] = {
    {"GroupBox2", "client", 12, 16, 253, 273},      {"Dir1", "GroupBox2", 2, 18, 249, 244},
    {"GroupBox3", "client", 12, 300, 253, 49},      {"Drive1", "GroupBox3", 4, 19, 245, 22},
    {"GroupBox4", "client", 12, 368, 253, 45},      {"txtFilespec", "GroupBox4", 4, 17, 241, 24},
    {"GroupBox6", "client", 12, 432, 253, 61},      {"GroupBox1", "client", 284, 16, 129, 129},
    {"grpSortField", "client", 284, 156, 133, 117}, {"grpSortOrder", "client", 284, 284, 133, 65},
    {"grpColumns", "client", 284, 364, 133, 49},    {"GroupBox5", "client", 284, 444, 277, 49},
    {"cboFont", "GroupBox5", 4, 17, 213, 24},       {"cboFontSize", "GroupBox5", 220, 17, 53, 24},
    {"grpFiles", "client", 432, 16, 245, 397},      {"File1", "grpFiles", 2, 18, 241, 372},
    {"cmdPrint", "client", 600, 428, 77, 65},       {"Status1", "client", 0, 504, 692, 25},
};

TEST_F(WindowLayout, EveryControlStandsWhereTheLayoutPutsIt) {
    const DesignScale& scale = window().scale();
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        auto* widget = control<QWidget>(p.name);
        // A missing control ends the test here, as the lines below use the pointer; a wrong place
        // or parent is only recorded, and the loop goes on to the next control.
        ASSERT_NE(widget, nullptr);
        ASSERT_NE(widget->parentWidget(), nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(p.parent));
        // Compared after scaling, in whole screen pixels, so the check holds for whatever font
        // size the desktop gives.
        EXPECT_EQ(widget->geometry(), scale.rect(p.left, p.top, p.width, p.height));
    }
}

// The position and height are exact, while `width` is only the least the box may have. The "&" in
// a caption stands before its access key: "Si&ze" answers to Alt+Z.
struct CheckBoxDefault {
    const char* name;
    const char* parent;
    const char* caption;
    bool checked;
    int left, top, width, height;
};

// The access keys I, O, S, L, Z, D and A must differ from each other and from the P of the Print
// button. When two controls share a letter, Qt only moves the focus between them and clicks
// neither.
const CheckBoxDefault kCheckBoxes[] = {
    {"chkInclSub", "GroupBox6", "&Include subdirectories", true, 8, 16, 169, 17},
    {"chkDirOnly", "GroupBox6", "List directories &only (no files)", false, 8, 36, 201, 17},
    {"chkShortName", "GroupBox1", "&Short Name", true, 8, 24, 109, 17},
    {"chkLongName", "GroupBox1", "&Long Name", true, 8, 44, 109, 17},
    {"chkFileSize", "GroupBox1", "Si&ze", true, 8, 64, 109, 17},
    {"chkFileDate", "GroupBox1", "&Date/Time", true, 8, 84, 105, 17},
    {"chkFIleAttr", "GroupBox1", "&Attributes", true, 8, 104, 105, 17},
};

TEST_F(WindowLayout, CheckBoxesHaveTheirCaptionsAccessKeysAndDefaults) {
    const DesignScale& scale = window().scale();
    for (const CheckBoxDefault& c : kCheckBoxes) {
        SCOPED_TRACE(c.name);
        auto* box = control<QCheckBox>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(box->isChecked(), c.checked);
        const QRect designed = scale.rect(c.left, c.top, c.width, c.height);
        EXPECT_EQ(box->pos(), designed.topLeft());
        EXPECT_EQ(box->height(), designed.height());
        // A wider desktop font may widen the box, never beyond its group.
        EXPECT_GE(box->width(), designed.width());
        // The box is placed relative to its group, so its right edge can be compared with the
        // group's width directly. By design "&Short Name" ends at 8 + 109 = 117 of 129 pixels.
        EXPECT_LE(box->geometry().right(), box->parentWidget()->width());
    }
}

struct RadioDefault {
    const char* name = nullptr;
    const char* title = nullptr;
    QStringList items;
};

TEST_F(WindowLayout, RadioGroupsHaveTheirItemsWithTheFirstSelected) {
    const RadioDefault groups[] = {
        {"grpSortField",
         " Sort By ",
         {"Short Name", "Long Name", "Extension", "Size", "Date/Time"}},
        {"grpSortOrder", " Sort Order ", {"Ascending", "Descending"}},
        {"grpColumns", "Columns", {"1", "2", "4"}},
    };
    for (const RadioDefault& g : groups) {
        SCOPED_TRACE(g.name);
        auto* group = control<RadioGroup>(g.name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromLatin1(g.title));
        // Checked before the loop, which would otherwise read past the end of `items` if the group
        // had more buttons than expected.
        ASSERT_EQ(group->count(), g.items.size());
        for (int i = 0; i < group->count(); ++i) {
            EXPECT_EQ(group->button(i)->text(), g.items[i]);
        }
        // The first item in each of the three groups agrees with the defaults read as settings in
        // another test: short name, ascending and one column.
        EXPECT_EQ(group->itemIndex(), 0);
    }
    // The Columns items stand side by side on one line.
    auto* columns = control<RadioGroup>("grpColumns");
    // The outer two buttons on the same height show a single line; the next two checks give the
    // order from left to right.
    EXPECT_EQ(columns->button(0)->y(), columns->button(2)->y());
    EXPECT_LT(columns->button(0)->x(), columns->button(1)->x());
    EXPECT_LT(columns->button(1)->x(), columns->button(2)->x());
}

// The blanks around most captions are part of the text and are compared exactly. "GroupBox6" has
// no caption at all.
TEST_F(WindowLayout, GroupCaptionsAreThoseOfTheLayout) {
    const std::pair<const char*, const char*> captions[] = {
        {"GroupBox2", " Directories "},
        {"GroupBox3", " Drives "},
        {"GroupBox4", " Files to include: "},
        {"GroupBox6", ""},
        {"GroupBox1", " File Information "},
        {"GroupBox5", " Font "},
        {"grpFiles", " Files in Current Directory "},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name);
        auto* group = control<QGroupBox>(name);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromLatin1(caption));
    }
}

// Reads the values through the window's settings functions, as a print does, so it also covers the
// way from each control to its setting.
TEST_F(WindowLayout, TheSettingsReadTheirDefaults) {
    TfrmMain& w = window();
    EXPECT_TRUE(w.shortNameOn());
    EXPECT_TRUE(w.longNameOn());
    EXPECT_TRUE(w.sizeOn());
    EXPECT_TRUE(w.dateOn());
    EXPECT_TRUE(w.attributesOn());
    EXPECT_EQ(w.sortField(), SortField::ShortName);
    EXPECT_EQ(w.sortOrder(), SortOrder::Ascending);
    EXPECT_EQ(w.columns(), Columns::One);
    EXPECT_EQ(w.fontSize(), 10);
    EXPECT_TRUE(w.includeSubdirectories());
    EXPECT_FALSE(w.directoriesOnly());
    EXPECT_EQ(w.filePattern(), QStringLiteral("*.*"));
    // The fixture passes the path as the temporary folder gives it, and the window is expected to
    // hold it with symbolic links resolved.
    EXPECT_EQ(w.directory(), QDir(tree_.path()).canonicalPath());
    // The file list has to follow the directory and the pattern from the start, before the user
    // has touched either.
    EXPECT_EQ(w.File1->directory(), w.directory());
    EXPECT_EQ(w.File1->mask(), QStringLiteral("*.*"));
    EXPECT_EQ(w.File1->fileNames(), QStringList{QStringLiteral("one.txt")});
    EXPECT_EQ(w.Drive1->drive(), QStringLiteral("/"));
}

TEST_F(WindowLayout, FontBoxesAreDropDownListsAndTheSizeListHasItsFiveSizes) {
    auto* sizes = control<QComboBox>("cboFontSize");
    auto* fonts = control<QComboBox>("cboFont");
    EXPECT_FALSE(sizes->isEditable());
    EXPECT_FALSE(fonts->isEditable());
    QStringList items;
    for (int i = 0; i < sizes->count(); ++i) {
        items << sizes->itemText(i);
    }
    EXPECT_EQ(items, (QStringList{"8", "9", "10", "11", "12"}));
    // Index 2 is "10", the same size that `fontSize()` is expected to return by default.
    EXPECT_EQ(sizes->currentIndex(), 2);
}

TEST_F(WindowLayout, TheWindowIsFixedWithMinimizeButNoMaximize) {
    TfrmMain& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Ostrivel"));
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The sizes below are read once the window is on the screen, when its layout has settled.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Equal limits leave the user nothing to drag, which is what makes the window fixed.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // The height is that of the layout down to the end of the status bar, 504 + 25 = 529. The menu
    // bar lies outside the central widget and is not counted.
    EXPECT_EQ(w.centralWidget()->size(), w.scale().size(692, 529));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(192, 192, 192));
}

// The panels take 580 + 100 = 680 design pixels of the bar's 692, so the second one does not reach
// the right edge.
TEST_F(WindowLayout, TheStatusBarHasTwoEmptyPanelsOf580And100) {
    TfrmMain& w = window();
    EXPECT_EQ(w.Status1->panelRect(0).width(), w.scale().toScreen(580));
    EXPECT_EQ(w.Status1->panelRect(1).left(), w.scale().toScreen(580));
    EXPECT_EQ(w.Status1->panelRect(1).width(), w.scale().toScreen(100));
    EXPECT_EQ(w.Status1->panelText(0), QString());
    EXPECT_EQ(w.Status1->panelText(1), QString());
}

TEST_F(WindowLayout, ThePrintButtonHasItsCaptionAndPicture) {
    auto* print = control<GlyphButton>("cmdPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), QStringLiteral("&Print"));
    const QIcon picture(QStringLiteral(":/ostrivel/printer.svg"));
    // A QIcon made from a missing resource reports no error. Only asking it for a pixmap shows
    // whether the picture is built in and can be drawn as SVG.
    EXPECT_FALSE(picture.pixmap(32, 32).isNull());
}

TEST_F(WindowLayout, TheMenuHasFileExitAndHelpContentsAboutWithoutShortcuts) {
    TfrmMain& w = window();
    QStringList bar;
    for (QAction* action : w.menuBar()->actions()) {
        bar << action->text();
    }
    EXPECT_EQ(bar, (QStringList{"&File", "&Help"}));
    ASSERT_EQ(w.File2->actions().size(), 1);
    EXPECT_EQ(w.Exit1->text(), QStringLiteral("E&xit"));
    const QList<QAction*> help = w.Help1->actions();
    // The separator counts as an action, hence three entries for two commands. The size is
    // asserted because the lines below index the list.
    ASSERT_EQ(help.size(), 3);
    EXPECT_EQ(help[0]->text(), QStringLiteral("&Contents"));
    EXPECT_TRUE(help[1]->isSeparator());
    EXPECT_EQ(help[2]->text(), QStringLiteral("&About"));
    for (QAction* action : {w.Exit1, w.Contents1, w.About1}) {
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
}

// Sends each access key to a window of its own and waits for the control to react. It ends with
// the Print button, whose dialog is counted and then declined so that no print starts.
TEST(AccessKeys, AltAndTheUnderlinedLetterWorkTheControl) {
    int dialogs = 0;
    WindowOptions options;
    options.printDialog = [&](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    };
    WindowUnderTest made = makeWindow(options);
    TfrmMain& w = *made.window;
    w.show();
    w.activateWindow();
    // Qt gives access keys only to the active window; without this wait the first keys could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const std::pair<Qt::Key, QCheckBox*> boxes[] = {
        {Qt::Key_I, w.chkInclSub},  {Qt::Key_O, w.chkDirOnly},  {Qt::Key_S, w.chkShortName},
        {Qt::Key_L, w.chkLongName}, {Qt::Key_Z, w.chkFileSize}, {Qt::Key_D, w.chkFileDate},
        {Qt::Key_A, w.chkFIleAttr},
    };
    // `box` is captured again by name in the waiting lambda because C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [key, box] : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The test looks for a change rather than a fixed state, since "chkDirOnly" starts
        // unticked and the other boxes start ticked.
        const bool before = box->isChecked();
        // The key goes to the window and not to the box, so it is the access key that finds the
        // control and not the focus.
        QTest::keyClick(&w, key, Qt::AltModifier);
        // A mnemonic clicks the way a mouse would, after a short press.
        EXPECT_TRUE(QTest::qWaitFor([&, box = box] { return box->isChecked() != before; }));
    }
    QTest::keyClick(&w, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogs == 1; }));
}

// The control of the layout that `widget` belongs to: itself, or its group for a radio button.
QString ownerName(QWidget* widget) {
    // The buttons of a group are separate widgets in the focus chain. Naming them after their
    // parent lets the tab order be written with one entry for a whole group.
    if (qobject_cast<QRadioButton*>(widget) != nullptr) {
        return widget->parentWidget()->objectName();
    }
    return widget->objectName();
}

TEST_F(WindowLayout, TabMovesThroughTheControlsInTheLayoutsOrder) {
    TfrmMain& w = window();
    QStringList order;
    QWidget* at = w.Dir1;
    // The focus chain is a ring, so walking it from "Dir1" until "Dir1" comes round again visits
    // each widget once.
    do {
        // The chain also holds labels, frames and the menu bar. Only enabled widgets that accept
        // Tab and lie in the central area are kept.
        if ((at->focusPolicy() & Qt::TabFocus) != 0 && at->isEnabled() &&
            w.centralWidget()->isAncestorOf(at)) {
            const QString name = ownerName(at);
            // Only neighbours with the same name are merged. If another control stood between two
            // buttons of one group, the group would appear twice and the comparison would fail.
            if (order.isEmpty() || order.back() != name) {
                order << name;
            }
        }
        at = at->nextInFocusChain();
    } while (at != w.Dir1);
    // The order is not simply that of the places on the form: "grpColumns" stands above the font
    // boxes but comes last, after the file list.
    EXPECT_EQ(order, (QStringList{"Dir1", "Drive1", "txtFilespec", "chkInclSub", "chkDirOnly",
                                  "chkShortName", "chkLongName", "chkFileSize", "chkFileDate",
                                  "chkFIleAttr", "grpSortField", "grpSortOrder", "cboFont",
                                  "cboFontSize", "cmdPrint", "File1", "grpColumns"}));
}

}  // namespace
}  // namespace ostrivel::testing
