// SPDX-License-Identifier: GPL-3.0-or-later
// The three browsing controls and the handlers that are their only links: the drive box moves
// the directory list, the directory list moves the file list, the pattern box sets its mask.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <memory>

#include "engine/fs/mount_table.h"
#include "engine/text/path_text.h"
#include "tests/window/window_fixture.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"
#include "widgets/mount_chooser.h"

namespace ostrivel::testing {
namespace {

// Drives the browsing controls of a real window over a small temporary tree and checks which
// directory, drive, mask and file list come out. Each test that needs a window opens it itself,
// naming extra drives and the paths that are to fail, then acts on a control, waits for the lists
// and compares. Boxes the window would show are collected with it, so a test can also tell that no
// error was reported. The tests at the end need no window: they check the name order of the lists
// and the reading of the kernel's mount table.
class Browsing : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so no test works without
        // its tree.
        ASSERT_TRUE(tree_.isValid());
        // The resolved path, since the tests compare it as text with the paths the window reports.
        root_ = QDir(tree_.path()).canonicalPath();
        for (const char* name : {"a.txt", "b.TXT", "c.doc", ".hidden.txt", "README"}) {
            makeFile(root_, QString::fromLatin1(name));
        }
        makeFile(root_, QStringLiteral("docs/d.txt"));
        makeFile(root_, QStringLiteral("docs/e.doc"));
        // A directory whose name matches *.txt: it would turn up in the file list if the list went
        // by names alone.
        QDir(root_).mkpath(QStringLiteral("folder.txt"));
        QDir(root_).mkpath(QStringLiteral("second/inner"));
        makeFile(root_, QStringLiteral("second/inner/f.txt"));
    }

    // Opens the window on the tree. The root drive comes first, and the given ones follow it, so a
    // directory outside the given drives still has a drive to belong to. Paths in `unreadable`
    // exist on disk but fail when the window opens them.
    WindowUnderTest open(std::vector<Drive> drives = {}, QSet<QString> unreadable = {}) {
        WindowOptions options;
        options.directory = root_;
        options.drives = {Drive{QStringLiteral("/"), QStringLiteral("/dev/root")}};
        options.drives.insert(options.drives.end(), drives.begin(), drives.end());
        options.unreadable = std::move(unreadable);
        return makeWindow(options);
    }

    QString path(const QString& relative) const { return QDir(root_).filePath(relative); }

    QTemporaryDir tree_;
    QString root_;
};

TEST_F(Browsing, TheFileListShowsEveryFileHiddenOnesTooButNoDirectory) {
    WindowUnderTest made = open();
    // The order ignores case, so README comes last, after c.doc. In the exact order of the
    // characters it would stand before a.txt.
    EXPECT_EQ(shownTexts(*made.window->controls().fileList),
              (QStringList{".hidden.txt", "a.txt", "b.TXT", "c.doc", "README"}));
}

TEST_F(Browsing, TypingThePatternUpdatesTheFileListAfterEachCharacter) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    // Removes the pattern the window starts with, so the keys typed below make up the whole
    // pattern.
    w.controls().patternEdit->clear();
    waitForLists(w);
    EXPECT_EQ(shownTexts(*w.controls().fileList),
              QStringList());  // an empty pattern matches nothing

    // Each step adds one key to what is there: "*", "*.", "*.t", "*.tx", "*.txt". The last one
    // also finds b.TXT, as case is ignored, but not the directory folder.txt.
    const std::pair<QChar, QStringList> steps[] = {
        {u'*', {".hidden.txt", "a.txt", "b.TXT", "c.doc", "README"}},
        {u'.', {}},  // "*." asks for a name that ends in a dot
        {u't', {}},
        {u'x', {}},
        {u't', {".hidden.txt", "a.txt", "b.TXT"}},
    };
    QString typed;
    for (const auto& [key, expected] : steps) {
        typed += key;
        SCOPED_TRACE(typed.toStdString());
        QTest::keyClicks(w.controls().patternEdit, QString(key));
        // The lists are read only after this wait; without it the check could still see the files
        // of the pattern before.
        waitForLists(w);
        EXPECT_EQ(w.controls().patternEdit->text(), typed);
        EXPECT_EQ(w.controls().fileList->mask(), typed);
        EXPECT_EQ(shownTexts(*w.controls().fileList), expected);
    }

    w.controls().patternEdit->selectAll();
    QTest::keyClick(w.controls().patternEdit, Qt::Key_Delete);
    waitForLists(w);
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList());

    // "*.*" stands for every file, so README is listed although it has no dot, while "*." above
    // found nothing.
    QTest::keyClicks(w.controls().patternEdit, QStringLiteral("*.*"));
    waitForLists(w);
    EXPECT_EQ(shownTexts(*w.controls().fileList),
              (QStringList{".hidden.txt", "a.txt", "b.TXT", "c.doc", "README"}));
}

TEST_F(Browsing, SeveralPatternsListTheFilesOfEveryKindWhileTheRunTakesThemWhole) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    w.controls().patternEdit->setText(QStringLiteral("*.doc;READ??"));
    waitForLists(w);
    EXPECT_EQ(shownTexts(*w.controls().fileList), (QStringList{"c.doc", "README"}));
    // The settings keep the text as typed, with both patterns in it.
    EXPECT_EQ(settingsOf(w).filePattern(), QStringLiteral("*.doc;READ??"));
}

TEST_F(Browsing, TheDirectoryListShowsThePathFromTheRootAndTheSubdirectories) {
    WindowUnderTest made = open();
    FolderList& dirs = *made.window->controls().directoryList;
    const QStringList parts = root_.split(u'/', Qt::SkipEmptyParts);
    // The number of folders below "/". For /tmp/x it is 2: row 0 is "/", row 1 tmp, row 2 x, the
    // current one, and rows 3 to 5 are the three subdirectories, six rows in all.
    const int depth = static_cast<int>(parts.size());
    ASSERT_EQ(dirs.count(), depth + 1 + 3);
    EXPECT_EQ(shownText(dirs, 0), QStringLiteral("/"));
    EXPECT_EQ(shownText(dirs, depth), parts.back());
    EXPECT_EQ(dirs.currentRow(), depth);
    EXPECT_EQ(shownText(dirs, depth + 1), QStringLiteral("docs"));
    EXPECT_EQ(shownText(dirs, depth + 2), QStringLiteral("folder.txt"));
    EXPECT_EQ(shownText(dirs, depth + 3), QStringLiteral("second"));
    // A row shows only the last part of its path; pathAt gives the whole of it.
    EXPECT_EQ(dirs.pathAt(depth + 1), path(QStringLiteral("docs")));
}

// The row that shows `text`, or -1 when there is none. It searches from the bottom, so a
// subdirectory of the open folder is found before a folder of the same name further up the path.
int rowOf(const FolderList& dirs, const QString& text) {
    for (int row = dirs.count() - 1; row >= 0; --row) {
        if (shownText(dirs, row) == text) {
            return row;
        }
    }
    return -1;
}

TEST_F(Browsing, DoubleClickOpensADirectoryAndTheFileListFollowsWithItsPattern) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    w.show();
    // The mouse events below go to a place in the window, so it must be on the screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window()));
    w.controls().patternEdit->setText(QStringLiteral("*.txt"));

    const int row = rowOf(*w.controls().directoryList, QStringLiteral("docs"));
    ASSERT_GE(row, 0);
    const QModelIndex entry = w.controls().directoryList->model()->index(row, 0);
    // A row scrolled out of view has its rectangle outside the viewport, where a click would miss
    // it.
    w.controls().directoryList->scrollTo(entry);
    const QRect box = w.controls().directoryList->visualRect(entry);
    // A user's double-click reaches the widget as a plain click and then the double-click, so both
    // are sent.
    QTest::mouseClick(w.controls().directoryList->viewport(), Qt::LeftButton, {}, box.center());
    QTest::mouseDClick(w.controls().directoryList->viewport(), Qt::LeftButton, {}, box.center());
    waitForLists(w);

    EXPECT_EQ(settingsOf(w).directory(), path(QStringLiteral("docs")));
    EXPECT_EQ(w.controls().fileList->directory(), path(QStringLiteral("docs")));
    // docs also holds e.doc. Its absence shows that the pattern set before the change of directory
    // still applies.
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("d.txt")});
    EXPECT_TRUE(made.boxes->empty());
}

TEST_F(Browsing, ADirectoryWhoseNameIsNotUtf8OpensAndIsListed) {
    // The byte E9 on its own is not valid UTF-8. The array must outlive removeLater, which keeps a
    // pointer to its bytes; being declared first, it is destroyed last.
    const QByteArray raw = QFile::encodeName(root_) + "/caf\xe9";
    ASSERT_EQ(::mkdir(raw.constData(), 0755), 0);
    // QTemporaryDir cannot name this directory to remove it.
    const std::unique_ptr<const char, void (*)(const char*)> removeLater(
        raw.constData(), [](const char* p) { std::filesystem::remove_all(p); });
    // Made with the system call, so the name goes to the kernel byte for byte.
    const int fd = ::open((raw + "/menu.txt").constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    WindowUnderTest made = open();
    MainWindow& w = *made.window;

    // The list shows U+FFFD in place of the byte that cannot be decoded; EF BF BD is that
    // character in UTF-8.
    const int row = rowOf(*w.controls().directoryList, QString::fromUtf8("caf\xef\xbf\xbd"));
    ASSERT_GE(row, 0);
    // The signal itself, in place of a double-click or the Enter key, so the window need not be
    // shown.
    emit w.controls().directoryList->activated(w.controls().directoryList->model()->index(row, 0));
    waitForLists(w);

    EXPECT_TRUE(made.boxes->empty());
    // Only the shown text has lost the byte. The path behind it must still turn back into the
    // exact name on disk, or the directory could not be opened.
    EXPECT_EQ(bytesFromPath(settingsOf(w).directory()), raw);
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("menu.txt")});
}

// Names that would hide or reorder what stands around them show their hidden characters as
// U+FFFD in both lists, as the printout does.
TEST_F(Browsing, NamesWithControlAndReorderingCharactersShowThemAsReplacementCharacters) {
    struct Case {
        // The name's bytes on disk, and below it the text both lists should show for them.
        QByteArray raw;
        QString shown;
    };
    // One control character, and one character that reverses the direction of the text after it.
    // The second takes three bytes in UTF-8 but becomes a single U+FFFD.
    const Case cases[] = {
        {"bell\x07.txt", QString::fromUtf8("bell\xef\xbf\xbd.txt")},
        {"exe\xe2\x80\xae"
         "txt.doc",
         QString::fromUtf8("exe\xef\xbf\xbdtxt.doc")},
    };
    for (const Case& c : cases) {
        const int fd =
            ::open((QFile::encodeName(root_) + "/" + c.raw).constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // A directory cannot share its name with the file just made beside it, hence the prefix.
        ASSERT_EQ(::mkdir((QFile::encodeName(root_) + "/dir-" + c.raw).constData(), 0755), 0);
    }
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    const QStringList files = shownTexts(*w.controls().fileList);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        EXPECT_TRUE(files.contains(c.shown));
        EXPECT_GE(rowOf(*w.controls().directoryList, QStringLiteral("dir-") + c.shown), 0);
    }
}

TEST_F(Browsing, EnterOnAnOpenFolderGoesBackUpTheTree) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    // Two levels below the start, so the way back skips over "second" in one step.
    w.controls().directoryList->setDirectory(path(QStringLiteral("second/inner")));
    waitForLists(w);
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("f.txt")});

    // The tree's own folder, now a row above the open one.
    const int row = rowOf(*w.controls().directoryList, QFileInfo(root_).fileName());
    ASSERT_GE(row, 0);
    w.controls().directoryList->setCurrentRow(row);
    w.controls().directoryList->setFocus();
    QTest::keyClick(w.controls().directoryList, Qt::Key_Return);
    waitForLists(w);
    EXPECT_EQ(settingsOf(w).directory(), root_);
    EXPECT_EQ(w.controls().fileList->directory(), root_);
}

// The window opens with the keyboard in the folder list, on the current folder: keys typed
// before any click move there and open a folder.
TEST_F(Browsing, TheKeyboardStartsInTheFolderListSoDownAndEnterOpenAFolder) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    w.show();
    w.activateWindow();
    // Qt has no focus widget while none of its windows is active, so the check of the focus below
    // would fail too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    FolderList* list = w.controls().directoryList;
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_EQ(list->pathAt(list->currentRow()), root_);
    // To whatever has the keyboard, as a user's keys go.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Down);
    // docs is the first subdirectory, so its row comes straight after that of the open folder.
    EXPECT_EQ(list->pathAt(list->currentRow()), path(QStringLiteral("docs")));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    waitForLists(w);
    EXPECT_EQ(settingsOf(w).directory(), path(QStringLiteral("docs")));
    EXPECT_EQ(shownTexts(*w.controls().fileList),
              (QStringList{QStringLiteral("d.txt"), QStringLiteral("e.doc")}));
}

TEST_F(Browsing, ADirectoryThatCannotBeOpenedIsReportedAndTheListsStay) {
    // docs is there on disk and has its row in the list; only opening it fails.
    WindowUnderTest made = open({}, {path(QStringLiteral("docs"))});
    MainWindow& w = *made.window;
    const QStringList before = shownTexts(*w.controls().fileList);
    const int row = rowOf(*w.controls().directoryList, QStringLiteral("docs"));
    ASSERT_GE(row, 0);
    emit w.controls().directoryList->activated(w.controls().directoryList->model()->index(row, 0));
    waitForLists(w);

    // Exactly one box: a second one would mean that the failure was reported twice. Fatal on
    // failure, since front() needs an entry.
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(made.boxes->front().title, QStringLiteral("Ostrivel"));
    EXPECT_TRUE(made.boxes->front().text.endsWith(u'.'));
    EXPECT_EQ(settingsOf(w).directory(), root_);
    // The files are compared with those from before the attempt, so neither an empty list nor that
    // of docs passes.
    EXPECT_EQ(shownTexts(*w.controls().fileList), before);
}

// A double-click selects the entry before it is opened; when that fails, the selection goes back
// to the directory the lists still show.
TEST_F(Browsing, AFailedOpenLeavesTheCurrentDirectorySelected) {
    WindowUnderTest made = open({}, {path(QStringLiteral("docs"))});
    MainWindow& w = *made.window;
    FolderList& dirs = *w.controls().directoryList;
    const int current = dirs.currentRow();
    ASSERT_EQ(dirs.pathAt(current), root_);
    const int row = rowOf(dirs, QStringLiteral("docs"));
    ASSERT_GE(row, 0);
    // The first half of a double-click: the row is selected before anything is opened.
    dirs.setCurrentRow(row);
    emit dirs.activated(dirs.model()->index(row, 0));
    waitForLists(w);

    ASSERT_EQ(made.boxes->size(), 1U);
    // The current row and the selection are kept apart in Qt's item views, so both have to go
    // back, and no other row may stay selected.
    EXPECT_EQ(dirs.currentRow(), current);
    EXPECT_EQ(dirs.selectionModel()->selectedIndexes(),
              QModelIndexList{dirs.model()->index(current, 0)});
}

// Going up out of a mount with the directory list, not the drive box, lands on the drive that
// holds the mount point: the box follows.
TEST_F(Browsing, LeavingAMountUpwardSelectsTheDriveBelowIt) {
    const QString mount = path(QStringLiteral("second"));
    // "second" is a plain directory of the tree that the window is told is a mount point; no real
    // mount is needed.
    WindowUnderTest made = open({Drive{mount, QStringLiteral("usb")}});
    MainWindow& w = *made.window;
    w.controls().mountChooser->setDrive(mount);
    // Starts deep inside the mount, so the first step goes up without leaving it.
    w.controls().directoryList->setDirectory(path(QStringLiteral("second/inner")));
    ASSERT_EQ(w.controls().mountChooser->drive(), mount);

    const struct {
        const char* name;
        QString directory;
        QString drive;
    } steps[] = {
        {"up to the mount point", mount, mount},
        {"up out of the mount", root_, QStringLiteral("/")},
        {"back down into it", path(QStringLiteral("second/inner")), mount},
    };
    // The mount point itself still counts as on its own drive; only its parent belongs to "/".
    // Path and drive are read with no wait for the lists, so both must be right as soon as
    // setDirectory returns.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        w.controls().directoryList->setDirectory(step.directory);
        EXPECT_EQ(settingsOf(w).directory(), step.directory);
        EXPECT_EQ(w.controls().mountChooser->drive(), step.drive);
    }
    // Choosing the root drive goes where the list last was on it.
    w.controls().mountChooser->setDrive(QStringLiteral("/"));
    // root_ was the last directory visited on "/"; the step back into the mount did not change
    // that.
    EXPECT_EQ(settingsOf(w).directory(), root_);
    EXPECT_TRUE(made.boxes->empty());
}

TEST_F(Browsing, ADriveThatCannotBeReadIsReportedOnceAndTheDriveBoxGoesBack) {
    const QString broken = path(QStringLiteral("docs"));  // stands for an empty removable drive
    WindowUnderTest made = open({Drive{broken, QStringLiteral("/dev/sr0")}}, {broken});
    MainWindow& w = *made.window;
    // What the lists show before the attempt, to be compared with what they show after it.
    const QStringList files = shownTexts(*w.controls().fileList);
    const int dirRows = w.controls().directoryList->count();
    ASSERT_EQ(w.controls().mountChooser->drive(), QStringLiteral("/"));

    // Chooses the entry by its index, found by the mount point it carries as data.
    w.controls().mountChooser->setCurrentIndex(w.controls().mountChooser->findData(broken));
    waitForLists(w);

    ASSERT_EQ(made.boxes->size(), 1U);
    const ShownBox& box = made.boxes->front();
    EXPECT_EQ(box.kind, MessageBoxes::Kind::Error);
    EXPECT_EQ(box.title, QStringLiteral("Ostrivel"));
    EXPECT_EQ(box.text, QStringLiteral("Error reading drive ") + broken);
    // The box had already moved to the broken drive when the reading failed, so it has to be put
    // back. Doing so must not report a second error.
    EXPECT_EQ(w.controls().mountChooser->drive(), QStringLiteral("/"));
    EXPECT_EQ(settingsOf(w).directory(), root_);
    EXPECT_EQ(w.controls().directoryList->count(), dirRows);
    EXPECT_EQ(shownTexts(*w.controls().fileList), files);
}

TEST_F(Browsing, ChoosingADriveGoesToTheDirectoryLastVisitedOnIt) {
    const QString other = path(QStringLiteral("second"));
    WindowUnderTest made = open({Drive{other, QStringLiteral("usb")}});
    MainWindow& w = *made.window;

    w.controls().mountChooser->setDrive(other);  // first visit: its mount point
    waitForLists(w);
    EXPECT_EQ(settingsOf(w).directory(), other);
    // The place the window has to remember for this drive while another one is chosen.
    w.controls().directoryList->setDirectory(path(QStringLiteral("second/inner")));
    waitForLists(w);
    EXPECT_EQ(w.controls().mountChooser->drive(), other);

    // root_ was never left by the directory list on this drive, so it is the place to come back
    // to.
    w.controls().mountChooser->setDrive(QStringLiteral("/"));  // back where the root drive was left
    waitForLists(w);
    EXPECT_EQ(settingsOf(w).directory(), root_);
    w.controls().mountChooser->setDrive(other);
    waitForLists(w);
    // Not the mount point, as on the first visit, but the folder below it where the drive was
    // left.
    EXPECT_EQ(settingsOf(w).directory(), path(QStringLiteral("second/inner")));
    EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("f.txt")});

    w.controls().mountChooser->setDrive(other);  // the drive it is on already: nothing changes
    EXPECT_EQ(settingsOf(w).directory(), path(QStringLiteral("second/inner")));
    EXPECT_TRUE(made.boxes->empty());
}

// The lists' order is QString's case-insensitive order, then the exact one, however it is
// computed: ASCII, accented letters, letters whose folding changes case, digits, punctuation.
TEST(BrowseOrder, IsCaseIgnoredThenExactForEveryKindOfName) {
    // Punctuation is here because some of it lies between the capital and the small letters: "_"
    // comes after "Z" but before "a". Folding to small letters puts "_" before "Z", folding to
    // capitals would put it after.
    const QStringList names = {
        "a",
        "A",
        "b",
        "B",
        "ab",
        "aB",
        "Ab",
        "AB",
        "a.txt",
        "A.TXT",
        "a_b",
        "a-b",
        "a b",
        "a~1",
        "Z",
        "z",
        "_",
        "[",
        "`",
        "{",
        "1",
        "10",
        "9",
        "\u00e9t\u00e9",
        "\u00c9T\u00c9",
        "ete",
        "\u00df",
        "ss",
        "SS",
        "\u03a3\u03b1",
        "\u03c3\u03b1",
        "\u00e9a",
        "\u00e9B",
        "\U0001F600",
        "a\u00e9",
        "A\u00c9",
        "",
        "aa",
        "aaa",
    };
    // Both orders of each pair are tried, and each name against itself. There the answer must be
    // false, since a sort needs an order in which nothing comes before itself.
    for (const QString& a : names) {
        for (const QString& b : names) {
            const int folded = a.compare(b, Qt::CaseInsensitive);
            // "a" and "A" are equal when case is ignored, so the exact order decides and "A" comes
            // first. "B" and "a" already differ without case, so "a" comes first although "B" has
            // the smaller code.
            const bool expected = folded != 0 ? folded < 0 : a < b;
            EXPECT_EQ(browseOrder(a, b), expected) << a.toStdString() << " vs " << b.toStdString();
        }
    }
}

TEST(MountInfo, ListsFileSystemsWithLabelsAndLeavesOutPseudoOnes) {
    // Lines as the kernel writes them: the fifth field is the mount point, and after the lone dash
    // come the file system's type and its source. A space in a path is written as \040, its octal
    // code. The last line does not have this form and must be passed over.
    const QByteArray info =
        "22 28 0:21 / /proc rw,nosuid - proc proc rw\n"
        "23 28 0:22 / /sys rw - sysfs sysfs rw\n"
        "24 28 0:5 / /dev rw - devtmpfs udev rw\n"
        "25 24 0:23 / /dev/pts rw - devpts devpts rw\n"
        "28 1 8:1 / / rw,relatime - ext4 /dev/sda1 rw\n"
        "30 23 0:26 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n"
        "31 28 0:27 / /tmp rw - tmpfs tmpfs rw\n"
        "40 28 8:17 / /media/usb\\040stick rw - vfat /dev/sdb1 rw\n"
        "41 28 0:40 / /mnt/old rw - ext4 /dev/sdc1 rw\n"
        "42 28 0:41 / /mnt/old rw - ext4 /dev/sdd1 rw\n"
        "garbage line\n";
    // Only one device has a label; the other drives are captioned with their source.
    const QHash<QString, QString> labels{{QStringLiteral("/dev/sdb1"), QStringLiteral("STICK")}};
    const std::vector<Drive> drives = drivesOf(parseMountInfo(info), labels);
    // Sorted by mount point. /mnt/old is mounted twice, and the later mount hides the earlier, so
    // sdd1 is named. tmpfs stays, since it holds files a user may want, while proc, sysfs,
    // devtmpfs, devpts and cgroup2 are left out.
    const std::vector<Drive> expected{
        {QStringLiteral("/"), QStringLiteral("/dev/sda1")},
        {QStringLiteral("/media/usb stick"), QStringLiteral("STICK")},
        {QStringLiteral("/mnt/old"), QStringLiteral("/dev/sdd1")},
        {QStringLiteral("/tmp"), QStringLiteral("tmpfs")},
    };
    EXPECT_EQ(drives, expected);
    EXPECT_EQ(drives[1].caption(), QStringLiteral("/media/usb stick  [STICK]"));
    // An index into the sorted list: the drive whose mount point holds the directory.
    EXPECT_EQ(driveOfDirectory(drives, QStringLiteral("/media/usb stick/a")), 1);
    // "/mnt/older" begins with the text "/mnt/old" but does not lie below it. Whole path parts are
    // compared, so it belongs to "/".
    EXPECT_EQ(driveOfDirectory(drives, QStringLiteral("/mnt/older")), 0);
    EXPECT_EQ(driveOfDirectory(drives, QStringLiteral("/tmp")), 3);
}

// A chroot whose root is not a mount point: the kernel names only the mounts below it.
TEST(MountInfo, TheRootLeadsWhetherOrNotItIsAMountPoint) {
    // No line here names "/" as its mount point. The root field of the last line, /srv, is a path
    // within its file system and not the place where it is mounted.
    const QByteArray chroot =
        "50 49 0:5 / /proc rw - proc proc rw\n"
        "51 49 0:31 / /tmp rw - tmpfs tmpfs rw\n"
        "52 49 8:2 /srv /srv rw - ext4 /dev/sda2 rw\n";
    const std::vector<Mount> inChroot = withRoot(parseMountInfo(chroot));
    // The added root has no device to name, so its source is "/" as well. /srv comes before /tmp
    // although the kernel lists it later.
    const std::vector<Mount> expected{{QStringLiteral("/"), QStringLiteral("/")},
                                      {QStringLiteral("/srv"), QStringLiteral("/dev/sda2")},
                                      {QStringLiteral("/tmp"), QStringLiteral("tmpfs")}};
    EXPECT_EQ(inChroot, expected);

    // The root is there already but not first: it has to move to the front, keep its device and
    // not be added a second time.
    const std::vector<Mount> mounted =
        withRoot({{QStringLiteral("/home"), QStringLiteral("/dev/sdb1")},
                  {QStringLiteral("/"), QStringLiteral("/dev/sda1")}});
    ASSERT_EQ(mounted.size(), 2U);
    EXPECT_EQ(mounted[0], (Mount{QStringLiteral("/"), QStringLiteral("/dev/sda1")}));
    // Even an empty table gives a root, so there is at least one drive to choose.
    EXPECT_EQ(withRoot({}), (std::vector<Mount>{{QStringLiteral("/"), QStringLiteral("/")}}));
}

TEST(MountInfo, TheSystemsOwnListHoldsTheRoot) {
    // Reads the mount table of the machine the test runs on, so only what holds on any Linux
    // system is checked: the root leads, and nothing under /proc is offered.
    const std::vector<Drive> drives = makeSystemBrowseSource()->drives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().mountPoint, QStringLiteral("/"));
    for (const Drive& d : drives) {
        EXPECT_FALSE(d.mountPoint.startsWith(QStringLiteral("/proc")))
            << d.mountPoint.toStdString();
    }
}

}  // namespace
}  // namespace ostrivel::testing
