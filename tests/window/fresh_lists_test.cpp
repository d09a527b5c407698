// SPDX-License-Identifier: GPL-3.0-or-later
// The lists stay fresh: F5, View, Refresh and Enter on the current folder read both lists again,
// the current folder is watched, a folder that has gone is left after its box, and the keys
// that go up a folder. Also the list's edits between two reads, the reading note and the indent
// of deep trees.
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <atomic>
#include <thread>

#include "tests/window/window_fixture.h"
#include "widgets/directory_contents_model.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"

namespace ostrivel::testing {
namespace {

int rowOfText(const BrowseListView& list, const QString& text) {
    for (int row = 0; row < list.count(); ++row) {
        if (shownText(list, row) == text) {
            return row;
        }
    }
    return -1;
}

QStringList entriesOf(const FolderList& dirs) {
    QStringList names;
    for (int row = dirs.currentRow() + 1; row < dirs.count(); ++row) {
        names << shownText(dirs, row);
    }
    return names;
}

class FreshLists : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree_.isValid());
        root_ = QDir(tree_.path()).canonicalPath();
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            makeFile(root_, QString::fromLatin1(name));
        }
        QDir(root_).mkpath(QStringLiteral("inner/deeper"));
        makeFile(root_, QStringLiteral("inner/x.txt"));
    }

    WindowUnderTest open() {
        WindowOptions options;
        options.directory = root_;
        WindowUnderTest made = makeWindow(options);
        made.window->show();
        made.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(made.window.get()));
        return made;
    }

    // Makes a file and a folder, removes b.txt and renames c.txt.
    void changeTheFolder(const QString& folder) const {
        makeFile(folder, QStringLiteral("new.txt"));
        QDir(folder).mkpath(QStringLiteral("made"));
        QFile::remove(QDir(folder).filePath(QStringLiteral("b.txt")));
        QFile::rename(QDir(folder).filePath(QStringLiteral("c.txt")),
                      QDir(folder).filePath(QStringLiteral("d.txt")));
    }

    QTemporaryDir tree_;
    QString root_;
};

const QStringList kChanged{"a.txt", "d.txt", "new.txt"};

// Each way of asking reads both lists again at once, without waiting for the watch, and the
// current row of the file list stays on its file.
TEST_F(FreshLists, F5RefreshAndEnterOnTheCurrentFolderReadBothListsAgain) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> ask;
    } ways[] = {
        {"F5", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_F5); }},
        {"View, Refresh", [](MainWindow& w) { w.controls().refreshAction->trigger(); }},
        {"Enter on the current folder",
         [](MainWindow& w) {
             FolderList& dirs = *w.controls().directoryList;
             dirs.setFocus();
             QTest::keyClick(&dirs, Qt::Key_Return);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const QString folder = QDir(root_).filePath(QString::fromLatin1(way.name).left(2));
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            makeFile(folder, QString::fromLatin1(name));
        }
        WindowUnderTest made = open();
        MainWindow& w = *made.window;
        w.controls().directoryList->setDirectory(folder);
        waitForLists(w);
        FileList& files = *w.controls().fileList;
        ASSERT_EQ(shownTexts(files), (QStringList{"a.txt", "b.txt", "c.txt"}));
        files.setCurrentRow(0);

        changeTheFolder(folder);
        way.ask(w);
        ASSERT_TRUE(files.isReading() || shownTexts(files) == kChanged);
        waitForLists(w);

        EXPECT_EQ(shownTexts(files), kChanged);
        EXPECT_EQ(entriesOf(*w.controls().directoryList), QStringList{QStringLiteral("made")});
        EXPECT_EQ(files.currentRow(), 0);
        EXPECT_EQ(settingsOf(w).directory(), folder);
        EXPECT_TRUE(made.boxes->empty());
    }
}

TEST_F(FreshLists, TheWatchShowsEntriesMadeRemovedAndRenamed) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    changeTheFolder(root_);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return shownTexts(*w.controls().fileList) == kChanged; }, 60000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return entriesOf(*w.controls().directoryList) ==
                   QStringList{QStringLiteral("inner"), QStringLiteral("made")};
        },
        10000));
    EXPECT_TRUE(made.boxes->empty());
}

// The current folder goes: one box, then both lists stand on the nearest folder above it,
// whether F5 or the watch finds out.
TEST_F(FreshLists, AFolderThatHasGoneIsReportedThenLeftForTheOneAbove) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "F5" : "the watch");
        const QString gone = QDir(root_).filePath(QStringLiteral("inner/deeper"));
        ASSERT_TRUE(QDir().mkpath(gone));
        WindowUnderTest made = open();
        MainWindow& w = *made.window;
        w.controls().directoryList->setDirectory(gone);
        waitForLists(w);
        ASSERT_TRUE(QDir(gone).removeRecursively());
        if (byKey) {
            QTest::keyClick(&w, Qt::Key_F5);
        }
        const QString above = QDir(root_).filePath(QStringLiteral("inner"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return settingsOf(w).directory() == above; }, 60000));
        waitForLists(w);
        ASSERT_EQ(made.boxes->size(), 1U);
        EXPECT_EQ(made.boxes->front().kind, MessageBoxes::Kind::Error);
        EXPECT_EQ(w.controls().fileList->directory(), above);
        EXPECT_EQ(shownTexts(*w.controls().fileList), QStringList{QStringLiteral("x.txt")});
        EXPECT_EQ(rowOfText(*w.controls().directoryList, QStringLiteral("deeper")), -1);
    }
}

// An entry of the list whose folder has gone: opening it shows the box, and it leaves the list.
TEST_F(FreshLists, AnEntryWhoseFolderHasGoneLeavesTheListAfterItsBox) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    FolderList& dirs = *w.controls().directoryList;
    const int row = rowOfText(dirs, QStringLiteral("inner"));
    ASSERT_GE(row, 0);
    ASSERT_TRUE(QDir(QDir(root_).filePath(QStringLiteral("inner"))).removeRecursively());
    emit dirs.activated(dirs.model()->index(row, 0));
    waitForLists(w);
    ASSERT_EQ(made.boxes->size(), 1U);
    EXPECT_EQ(rowOfText(dirs, QStringLiteral("inner")), -1);
    EXPECT_EQ(settingsOf(w).directory(), root_);
}

// Alt+Up anywhere and Backspace outside a text box go up one folder; in the pattern box
// Backspace deletes a character and goes nowhere; at the root nothing happens.
TEST_F(FreshLists, AltUpAndBackspaceGoUpAFolder) {
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    const QString inner = QDir(root_).filePath(QStringLiteral("inner"));
    const struct {
        const char* name = nullptr;
        QWidget* (*target)(MainWindow&) = nullptr;
        Qt::Key key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        bool goesUp = false;
    } cases[] = {
        {"Alt+Up in the folder list",
         [](MainWindow& m) -> QWidget* { return m.controls().directoryList; }, Qt::Key_Up,
         Qt::AltModifier, true},
        {"Alt+Up in the pattern box",
         [](MainWindow& m) -> QWidget* { return m.controls().patternEdit; }, Qt::Key_Up,
         Qt::AltModifier, true},
        {"Backspace in the folder list",
         [](MainWindow& m) -> QWidget* { return m.controls().directoryList; }, Qt::Key_Backspace,
         Qt::NoModifier, true},
        {"Backspace in the file list",
         [](MainWindow& m) -> QWidget* { return m.controls().fileList; }, Qt::Key_Backspace,
         Qt::NoModifier, true},
        {"Backspace in the pattern box",
         [](MainWindow& m) -> QWidget* { return m.controls().patternEdit; }, Qt::Key_Backspace,
         Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.controls().directoryList->setDirectory(inner);
        w.controls().patternEdit->setText(QStringLiteral("*.*"));
        waitForLists(w);
        QWidget* target = c.target(w);
        target->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }));
        QTest::keyClick(target, c.key, c.modifiers);
        waitForLists(w);
        EXPECT_EQ(settingsOf(w).directory(), c.goesUp ? root_ : inner);
        EXPECT_EQ(w.controls().patternEdit->text(),
                  c.goesUp ? QStringLiteral("*.*") : QStringLiteral("*."));
    }
    w.controls().directoryList->setDirectory(QStringLiteral("/"));
    w.controls().upAction->trigger();
    EXPECT_EQ(settingsOf(w).directory(), QStringLiteral("/"));
    EXPECT_TRUE(made.boxes->empty());
}

TEST(ListEdits, TurnTheRowsShownIntoTheNewReadInFewSteps) {
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
        std::vector<ListEdit> edits;
    } cases[] = {
        {"same", {"a", "b"}, {"a", "b"}, {}},
        {"one added in the middle", {"a", "c"}, {"a", "b", "c"}, {{true, 1, 1}}},
        {"two removed together", {"a", "b", "c", "d"}, {"a", "d"}, {{false, 1, 2}}},
        {"renamed", {"a", "b", "c"}, {"a", "bb", "c"}, {{false, 1, 1}, {true, 1, 1}}},
        {"case changed", {"a", "B"}, {"a", "b"}, {{false, 1, 1}, {true, 1, 1}}},
        {"all new", {}, {"x", "y"}, {{true, 0, 2}}},
        {"all gone", {"x", "y"}, {}, {{false, 0, 2}}},
        {"at both ends", {"b", "c"}, {"a", "b", "d"}, {{true, 0, 1}, {false, 2, 1}, {true, 2, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListEdit> edits = listEdits(c.before, c.after);
        EXPECT_EQ(edits, c.edits);
        // Applied in order, the edits make the new list.
        QStringList list = c.before;
        for (const ListEdit& edit : edits) {
            if (edit.insert) {
                for (int i = 0; i < edit.count; ++i) {
                    list.insert(edit.at + i, c.after.at(edit.at + i));
                }
            } else {
                list.remove(edit.at, edit.count);
            }
        }
        EXPECT_EQ(list, c.after);
    }
    // Every other name changed: more edits than are worth applying one by one.
    QStringList before;
    QStringList after;
    for (int i = 0; i < 1000; ++i) {
        before << QStringLiteral("n%1").arg(i, 4, 10, QChar(u'0'));
        after << (i % 2 == 0 ? before.back() : before.back() + u'x');
    }
    EXPECT_GT(listEdits(before, after).size(), kMostListEdits);
}

// Gives `total` file entries; before the last it waits until released, so a test can look at
// the list while its read is still in progress. The read counts what it has every 256 entries
// once enough time has passed: a pause before the entry that makes it 5,120 makes that count
// due.
class HeldReader : public DirectoryReader {
  public:
    HeldReader(int total, std::atomic<bool>& released) : total_(total), released_(released) {}
    bool next(BrowseEntry& entry) override {
        if (given_ == total_) {
            return false;
        }
        if (given_ == total_ - 1) {
            while (!released_.load()) {
                std::this_thread::yield();
            }
        } else if (given_ == kCounted - 1) {
            // Long enough after the read's start that the count is due.
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
        }
        entry = {QStringLiteral("f%1").arg(given_++), false};
        return true;
    }

    static constexpr int kCounted = 5120;

  private:
    int total_;
    int given_ = 0;
    std::atomic<bool>& released_;
};

class HeldSource : public BrowseSource {
  public:
    HeldSource(int total, std::atomic<bool>& released) : total_(total), released_(released) {}
    std::vector<Drive> drives() override { return {}; }
    std::unique_ptr<DirectoryReader> open(const QString&) override {
        return std::make_unique<HeldReader>(total_, released_);
    }

  private:
    int total_;
    std::atomic<bool>& released_;
};

// A read that takes a while says how far it has got; the note goes when the list is complete.
TEST(ReadingNote, ShowsTheCountWhileTheFolderIsReadAndGoesWhenItIsComplete) {
    std::atomic<bool> released{false};
    HeldSource source(HeldReader::kCounted + 2, released);
    FileList files(source);
    files.resize(300, 400);
    files.show();
    files.setDirectory(QStringLiteral("/anywhere"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return readingNote(files) == QString::fromUtf8("Reading\u2026 5,120 files"); },
        10000))
        << readingNote(files).toStdString();
    EXPECT_TRUE(files.isReading());
    released = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !files.isReading(); }, 60000));
    EXPECT_EQ(readingNote(files), QString());
    EXPECT_EQ(files.count(), 5122);
}

// However deep the folder, the indent leaves its name most of the list's width.
TEST_F(FreshLists, TheCurrentFolderOfADeepTreeKeepsItsNameInView) {
    QString deep = root_;
    for (int level = 0; level < 60; ++level) {
        deep += QStringLiteral("/level%1").arg(level);
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    WindowUnderTest made = open();
    MainWindow& w = *made.window;
    FolderList& dirs = *w.controls().directoryList;
    dirs.setDirectory(deep);
    waitForLists(w);
    const int width = dirs.viewport()->width();
    const int deepest = dirs.currentRow();
    EXPECT_LE(dirs.indentOf(deepest), width * 2 / 5);
    EXPECT_GT(dirs.indentOf(deepest), dirs.indentOf(deepest / 2));
    // A shallow tree keeps the usual half-line step.
    dirs.setDirectory(root_);
    waitForLists(w);
    EXPECT_EQ(dirs.indentOf(2), 2 * (dirs.fontMetrics().height() / 2));
}

}  // namespace
}  // namespace ostrivel::testing
