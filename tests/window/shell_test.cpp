// SPDX-License-Identifier: GPL-3.0-or-later
// The window's shell: the font box, the Columns tool tip, help, the About box, File, Exit, the
// start-up, and the error box that keeps exceptions out of the event loop.
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

#include "about/about_box.h"
#include "engine/text/font_families.h"
#include "tests/support/font_match.h"
#include "tests/support/scoped_environment.h"
#include "tests/window/window_fixture.h"
#include "widgets/choice_group_box.h"
#include "widgets/file_list.h"
#include "widgets/help_window.h"
#include "window/printing/preview_window.h"
#include "window/printing/window_export.h"
#include "window/private_qt_settings.h"
#include "window/startup.h"

namespace ostrivel::testing {
namespace {

// Operates whole windows and checks what a user would see of them. Most tests describe the
// surroundings in WindowOptions, let makeWindow build the window, work it through controls() and
// read the outcome from settingsOf and from the message boxes gathered in boxes, where an empty
// list means that nothing was reported. The tests of the program's own start-up and of the About
// box take their windows from createWindows instead. Where something has to happen inside an event
// loop that blocks the test, a timer is set up before the blocking call and acts from within it.
struct FontCase {
    const char* name;
    // The families as the window's font source hands them over: unsorted, and possibly with
    // foundry names in brackets or with duplicates.
    QStringList offered;
    QStringList listed;  // the box's items, in its order
    QString selected;    // "" when nothing is selected
};

// Where no family is named exactly "Arial", the box starts on the one that fontconfig puts in
// its place with the same metrics, under its own name.
TEST(FontBox, ArialIsSelectedOnAnExactMatchElseItsMetricCompatibleSubstitute) {
    // Fontconfig answers a request for an unknown family with its general fallback. If Arial gets
    // the same answer as a name that does not exist, the machine has no real substitute for it and
    // the expectations below would mean nothing.
    const QString substitute = fcMatch(QStringLiteral("Arial"));
    if (substitute.isEmpty() || substitute == fcMatch(QStringLiteral("No Such Font"))) {
        GTEST_SKIP() << "needs fc-match and a family with Arial's metrics (fonts-liberation2)";
    }
    // The substitute's name differs between machines, and with it its place in the list, so
    // plainFamilyNames works out the expected order for the rows that contain it. The row with
    // foundries is written out: three spellings of Nimbus Sans fold into one item, and D050000L,
    // offered last, is listed first.
    const FontCase cases[] = {
        {"exact name, anywhere in the list",
         {"Zapf", "Arial", substitute, "Arial Narrow", "DejaVu Sans"},
         plainFamilyNames({"Zapf", "Arial", substitute, "Arial Narrow", "DejaVu Sans"}),
         "Arial"},
        {"lower case is not Arial: its substitute",
         {"arial", substitute},
         plainFamilyNames({"arial", substitute}),
         substitute},
        {"a longer name is not Arial: its substitute",
         {"Arial Narrow", "Courier", substitute},
         plainFamilyNames({"Arial Narrow", "Courier", substitute}),
         substitute},
        {"neither Arial nor its substitute",
         {"Arial Narrow", "Courier"},
         {"Arial Narrow", "Courier"},
         ""},
        {"each family once, by its plain name",
         {"Nimbus Sans [URW ]", "Nimbus Sans [UKWN]", "Nimbus Sans [urw]", "D050000L [URW ]"},
         {"D050000L", "Nimbus Sans"},
         ""},
        {"no fonts at all", {}, {}, ""},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        WindowOptions options;
        options.fonts = c.offered;
        WindowUnderTest made = makeWindow(options);
        QComboBox& box = *made.window->controls().fontBox;
        QStringList items;
        for (int i = 0; i < box.count(); ++i) {
            items << box.itemText(i);
        }
        EXPECT_EQ(items, c.listed);
        EXPECT_EQ(settingsOf(*made.window).fontName(), c.selected);
        // An index of -1 means no selection. With "Arial Narrow" and "Courier" the box has two
        // items and must still be at -1, not resting on the first of them.
        EXPECT_EQ(box.currentIndex() >= 0, !c.selected.isEmpty());
        EXPECT_EQ(settingsOf(*made.window).fontSize(), 10);
        EXPECT_TRUE(made.boxes->empty());
    }
}

// QFontInfo describes the font that was actually matched, not the one requested, so an upright
// request answered with a slanted face is noticed. Families use either word for their slanted
// styles, hence both are looked for.
bool slanted(const QFont& font) {
    const QString style = QFontInfo(font).styleName();
    return style.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) ||
           style.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
}

// The machine's own list: no foundry names, no family twice, and a family chosen from it prints
// upright in its regular style and heavier in its bold one wherever it has such styles.
TEST(FontBox, TheSystemsFamiliesAreListedOnceAndPrintInTheirRegularAndBoldStyles) {
    const QStringList families = makeSystemFontSource()->families();
    ASSERT_FALSE(families.isEmpty());
    // Duplicates collapse in the set, so the two sizes agree only when each family occurs once.
    EXPECT_EQ(families.size(), QSet<QString>(families.begin(), families.end()).size());
    for (const QString& family : families) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_FALSE(family.contains(u'['));
        const QStringList styles = QFontDatabase::styles(family);
        // A family that comes in italic styles alone cannot print upright, so it is exempt from
        // the checks below. A family without any styles gives false here too.
        const bool hasUpright = std::any_of(styles.begin(), styles.end(), [](const QString& s) {
            return !s.contains(QStringLiteral("Italic"), Qt::CaseInsensitive) &&
                   !s.contains(QStringLiteral("Oblique"), Qt::CaseInsensitive);
        });
        QFont regular(family, 10);
        if (hasUpright) {
            EXPECT_FALSE(slanted(regular)) << QFontInfo(regular).styleName().toStdString();
        }
        QFont bold = regular;
        bold.setBold(true);
        // Boldness is checked only where the family has a bold style by that name. The limit is
        // DemiBold, 600 on Qt's scale, so a face somewhat lighter than Bold's 700 passes while a
        // regular one at 400 fails.
        if (hasUpright && QFontDatabase::bold(family, QStringLiteral("Bold"))) {
            EXPECT_FALSE(slanted(bold)) << QFontInfo(bold).styleName().toStdString();
            EXPECT_GE(QFontInfo(bold).weight(), QFont::DemiBold);
        }
    }
}

TEST(FontBox, AFontListThatCannotBeReadIsReportedAndTheWindowOpensAllTheSame) {
    WindowOptions options;
    // The failing font source must cost the user one error box and no more: the window is still
    // built, with an empty font box, no font name and the usual size of 10.
    options.fontsFail = true;
    WindowUnderTest made = makeWindow(options);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(made.boxes->front().title, QStringLiteral("Ostrivel"));
    EXPECT_EQ(made.boxes->front().text,
              QStringLiteral("There is no default printer currently selected."));
    EXPECT_EQ(made.window->controls().fontBox->count(), 0);
    EXPECT_EQ(settingsOf(*made.window).fontName(), QString());
    EXPECT_EQ(settingsOf(*made.window).fontSize(), 10);
}

TEST(ColumnsToolTip, ShowsTwoLinesAfterItsDelayAndOnlyTheColumnsGroupHasATip) {
    WindowUnderTest made = makeWindow();
    MainWindow& w = *made.window;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    DelayedToolTip& tip = w.columnsToolTip();
    EXPECT_EQ(tip.text(), QStringLiteral("See online help for information\nabout restrictions "
                                         "on columns."));
    // The first line has 31 characters, the line break is one and the second line has 30, which
    // makes 62.
    EXPECT_EQ(tip.text().size(), 62);
    EXPECT_EQ(tip.showTimer().interval(), 200);
    EXPECT_EQ(tip.hideTimer().interval(), 32000);

    // The columns group is among these children, so its tip must come from DelayedToolTip as well:
    // a text in Qt's own toolTip property would bring up a second tip with Qt's timing.
    for (QWidget* widget : w.findChildren<QWidget*>()) {
        EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
    }

    QTest::mouseMove(w.controls().columnsGroup, QPoint(5, 5));
    // The Enter event is sent directly, so the test does not hang on the platform delivering one.
    // sendEvent returns after the event is handled, and no event loop has run since, so the show
    // timer must be running while the tip is still hidden.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(w.controls().columnsGroup, &enter);
    EXPECT_TRUE(tip.showTimer().isActive());
    EXPECT_FALSE(QToolTip::isVisible());
    // The minute is an upper limit for slow machines; the wait ends as soon as the tip is visible,
    // normally soon after the 200 ms of the show timer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 60000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("See online help for information\nabout "
                                               "restrictions on columns."));
    EXPECT_TRUE(tip.hideTimer().isActive());

    // Leaving the group must stop the hide timer at once, long before its 32 seconds are over.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w.controls().columnsGroup, &leave);
    EXPECT_FALSE(tip.hideTimer().isActive());
}

TEST(Help, ContentsOpensTheProgramsHelpFileOnItsContents) {
    WindowOptions options;
    options.helpDirectories = {QStringLiteral(OSTRIVEL_SOURCE_DIR "/app")};
    WindowUnderTest made = makeWindow(options);
    made.window->controls().contentsAction->trigger();
    HelpWindow* help = made.window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().toLocalFile().endsWith(QStringLiteral("/ostrivel.html")));
    const QString text = help->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Contents")));
    EXPECT_TRUE(text.contains(QStringLiteral("Restrictions on columns")));
    EXPECT_TRUE(text.contains(QStringLiteral("Include subdirectories")));

    made.window->controls().contentsAction->trigger();  // again: the same window
    // The help window is a child of the main window, so a second one made by the second trigger
    // would be counted here.
    EXPECT_EQ(made.window->findChildren<HelpWindow*>().size(), 1);
}

TEST(Help, AMissingHelpFileIsReportedByTheHelpWindow) {
    QTemporaryDir empty;
    WindowOptions options;
    options.helpFileName = QStringLiteral("no-such-help.html");
    options.helpDirectories = {empty.path()};
    WindowUnderTest made = makeWindow(options);
    made.window->controls().contentsAction->trigger();
    HelpWindow* help = made.window->helpWindow();
    ASSERT_NE(help, nullptr);
    // The failure is told in the help window's own page, with the full path that was tried. That
    // is why the source stays empty and no message box may appear.
    EXPECT_TRUE(help->browser()->source().isEmpty());
    const QString text = help->browser()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("could not be found")));
    EXPECT_TRUE(text.contains(QDir(empty.path()).filePath(QStringLiteral("no-such-help.html"))));
    EXPECT_TRUE(made.boxes->empty());
}

// `ostrivel DIR` opens the lists in DIR, relative to the current directory or absolute; a DIR
// that cannot be read is reported and the lists show the current directory. A file opens the
// folder it is in, with the file the file list's current row.
TEST(Startup, TheCommandLinesFolderIsWhereTheListsOpen) {
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    // The temporary folder may be reached through a symbolic link. The canonical path gives the
    // expected values one spelling, since they are compared as plain strings.
    const QString root = QDir(tree.path()).canonicalPath();
    makeFile(root, QStringLiteral("inner/x.txt"));
    makeFile(root, QStringLiteral("inner/y.txt"));
    makeFile(root, QStringLiteral("top.txt"));
    const struct {
        const char* name;
        QString given;
        QString shown;
        bool reported;
        QString current;  // the file list's current row; none when empty
    } cases[] = {
        {"absolute", root + QStringLiteral("/inner"), root + QStringLiteral("/inner"), false, {}},
        {"relative", QStringLiteral("inner/"), root + QStringLiteral("/inner"), false, {}},
        {"none", QString(), root, false, {}},
        {"missing", root + QStringLiteral("/gone"), root, true, {}},
        {"a file", root + QStringLiteral("/inner/y.txt"), root + QStringLiteral("/inner"), false,
         root + QStringLiteral("/inner/y.txt")},
        {"a relative file", QStringLiteral("top.txt"), root, false,
         root + QStringLiteral("/top.txt")},
        {"a file in a missing folder", root + QStringLiteral("/gone/x.txt"), root, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowOptions options;
        // This plays the part of the current directory, against which a relative argument is
        // resolved: "inner/" becomes root + "/inner", without the closing slash. It is also where
        // the lists fall back to when the argument cannot be opened.
        options.directory = root;
        options.startDirectory = c.given;
        WindowUnderTest made = makeWindow(options);
        EXPECT_EQ(settingsOf(*made.window).directory(), c.shown);
        const FileList& files = *made.window->controls().fileList;
        EXPECT_EQ(files.directory(), c.shown);
        // The row has a path only while the current index is valid, so the path is asked for only
        // then.
        EXPECT_EQ(files.currentIndex().isValid() ? files.pathAt(files.currentRow()) : QString(),
                  c.current);
        // Fatal on a mismatch, because front() below must not be called on an empty list.
        ASSERT_EQ(made.boxes->size(), c.reported ? 1U : 0U);
        if (c.reported) {
            EXPECT_TRUE(made.boxes->front().text.contains(c.given));
            // The message closes with exactly one full stop, even if the reason built into it were
            // to bring its own.
            EXPECT_TRUE(made.boxes->front().text.endsWith(u'.'));
            EXPECT_FALSE(made.boxes->front().text.endsWith(QStringLiteral("..")));
        }
    }
}

// Answers the next file dialog the way a user choosing `name` does, once it is open.
class FileDialogAnswer : public QObject {
  public:
    explicit FileDialogAnswer(QString name) : name_(std::move(name)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                // Stopped before the dialog is accepted, so that no further tick can answer again
                // if accepting runs an event loop of its own.
                poll_.stop();
                dialog->selectFile(name_);
                // QFileDialog's accept is a protected slot, so it is called by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        poll_.start(5);
    }

  private:
    QString name_;
    QTimer poll_;
};

// Every user-scope QSettings file below `folder`.
QStringList settingsFiles(const QString& folder) {
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        found << files.next();
    }
    return found;
}

// Qt's file dialog writes QtProject.conf (its last folder, its history) into the user's
// configuration folder when it closes; the program keeps nothing between its runs, so while it
// runs that goes to a folder of its own, which goes with it.
TEST(Startup, QtsFileDialogsLeaveNothingInTheUsersConfigurationFolder) {
    QTemporaryDir config;
    QTemporaryDir work;
    ASSERT_TRUE(config.isValid() && work.isValid());
    const ScopedEnvironment home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // QSettings may have settled its paths in an earlier test of this process, when a change of
    // the variable alone would no longer move them, so the path is set here as well.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    const QString saved = QDir(work.path()).filePath(QStringLiteral("copy.pdf"));
    {
        // Without it, the dialog writes there: the check below could see it.
        const FileDialogAnswer answer(saved);
        EXPECT_EQ(chooseSaveNameWithDialog(nullptr, saved), saved);
        // If the unprotected dialog wrote nothing, the empty lists expected further down would
        // prove nothing, so the test stops here. Otherwise the folder is emptied and made anew for
        // the second half.
        ASSERT_FALSE(settingsFiles(config.path()).isEmpty());
        QDir(config.path()).removeRecursively();
        QDir().mkpath(config.path());
    }
    {
        // Must exist before the dialogs open and until they have closed; the inner blocks see to
        // that by ending each answer first.
        const PrivateQtSettings keptNowhere;
        {
            const FileDialogAnswer answer(saved);
            EXPECT_EQ(chooseSaveNameWithDialog(nullptr, saved), saved);
        }
        {
            const QString exported = QDir(work.path()).filePath(QStringLiteral("listing.csv"));
            const FileDialogAnswer answer(exported);
            const std::optional<ExportChoice> choice = chooseExportWithDialog(nullptr, exported);
            ASSERT_TRUE(choice.has_value());
            EXPECT_EQ(choice->fileName, exported);
        }
        // Checked here while the private settings are in force and again after the block, because
        // QSettings can write its changes late and ending the redirection must not bring any files
        // back.
        EXPECT_EQ(settingsFiles(config.path()), QStringList());
    }
    EXPECT_EQ(settingsFiles(config.path()), QStringList());
    // The user's folder is the place again once the program's run is over.
    EXPECT_TRUE(QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
                    .fileName()
                    .startsWith(config.path()));
}

TEST(Startup, TheCommandLineTakesOneFolderAtMost) {
    EXPECT_EQ(parseCommandLine({QStringLiteral("ostrivel")}).directory, QString());
    EXPECT_EQ(parseCommandLine({QStringLiteral("ostrivel"), QStringLiteral("/tmp")}).directory,
              QStringLiteral("/tmp"));
    // The program's own name comes first and is not counted, so three entries make two folders.
    const CommandLine two =
        parseCommandLine({QStringLiteral("ostrivel"), QStringLiteral("/a"), QStringLiteral("/b")});
    EXPECT_EQ(two.error, QStringLiteral("one folder at most, not 2"));
}

TEST(Startup, CreatesTheMainWindowThenTheHiddenAboutBox) {
    configureApplication(*qApp);
    ProgramWindows windows = createWindows(programServices(QStringLiteral("/nonexistent")));
    EXPECT_EQ(windows.mainWindow->windowTitle(), QStringLiteral("Ostrivel"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_FALSE(windows.mainWindow->isVisible());
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_EQ(windows.mainWindow->columnsToolTip().showTimer().interval(), 200);
    EXPECT_EQ(windows.mainWindow->columnsToolTip().hideTimer().interval(), 32000);
    // The flag belongs to the whole application, so it is put back to Qt's default for the tests
    // that follow in this process.
    qApp->setQuitOnLastWindowClosed(true);
}

TEST(About, HelpAboutTwiceShowsOneBoxAndTheMainWindowStaysUsable) {
    ProgramWindows windows = createWindows(programServices(QStringLiteral("/nonexistent")));
    MainWindow& w = *windows.mainWindow;
    w.show();
    w.controls().aboutAction->trigger();
    EXPECT_TRUE(windows.aboutBox->isVisible());
    EXPECT_FALSE(windows.aboutBox->isModal());
    // Kept to show that the second trigger leaves the open box where it is and does not place it
    // afresh.
    const QPoint where = windows.aboutBox->pos();
    w.controls().aboutAction->trigger();
    int boxes = 0;
    // topLevelWidgets also lists hidden windows, so a second box would be counted even if it were
    // not on the screen.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        boxes += qobject_cast<AboutBox*>(top) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(windows.aboutBox->isVisible());
    EXPECT_EQ(windows.aboutBox->pos(), where);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w.isEnabled());

    QTest::mouseClick(windows.aboutBox->okButton(), Qt::LeftButton);
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_TRUE(w.isVisible());
}

TEST(Exit, FileExitEndsTheMessageLoopWithExitCodeZero) {
    WindowUnderTest made = makeWindow();
    made.window->show();
    // A zero timer fires once exec() runs, so the action arrives inside the loop. Triggered before
    // exec(), it would find no loop to end, and the loop started afterwards would go on running.
    QTimer::singleShot(0, made.window.get(),
                       [&] { made.window->controls().exitAction->trigger(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(made.boxes->empty());
}

TEST(Exit, ClosingTheMainWindowEndsTheProgramEvenWithTheAboutBoxOpen) {
    ProgramWindows windows = createWindows(programServices(QStringLiteral("/nonexistent")));
    windows.mainWindow->show();
    windows.mainWindow->controls().aboutAction->trigger();
    // The About box is still open at this moment, so exec() returns only if closing the main
    // window is enough to end the loop.
    QTimer::singleShot(0, windows.mainWindow.get(), [&] { windows.mainWindow->close(); });
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace ostrivel::testing
