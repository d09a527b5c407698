// SPDX-License-Identifier: GPL-3.0-or-later
// The browsing lists read their directories on a thread of their own: the window opens at once,
// the lists fill in sorted steps while the event loop keeps turning, a later choice replaces a
// read in progress, and each list shows whole lines only.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "tests/window/window_fixture.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"

namespace ostrivel::testing {
namespace {

// Makes `count` empty files named file<N>.txt with a case that varies, so the order is not the
// order of creation.
void makeManyFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1ile%2.txt")
                                 .arg(i % 3 == 0 ? QStringLiteral("F") : QStringLiteral("f"))
                                 .arg(i);
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << path.constData();
        ::close(fd);
    }
}

QStringList sortedForBrowsing(QStringList names) {
    std::sort(names.begin(), names.end(), browseOrder);
    return names;
}

// What a list looked like each time its model added rows, and how often the event loop turned
// meanwhile.
struct FillRecord {
    QList<int> steps;  // the row count after each step
    int ticks = 0;     // zero-timer ticks while a list was reading
    bool currentRowHeld = true;
};

class ListReading : public ::testing::Test {
  protected:
    static constexpr int kManyFiles = 100000;

    static void SetUpTestSuite() {
        shared_ = std::make_unique<QTemporaryDir>();
        big_ = QDir(shared_->path()).canonicalPath() + QStringLiteral("/big");
        makeManyFiles(big_, kManyFiles);
        for (int i = 0; i < 40; ++i) {
            QDir(big_).mkpath(QStringLiteral("sub%1").arg(i));
        }
        small_ = QDir(shared_->path()).canonicalPath() + QStringLiteral("/small");
        makeFile(small_, QStringLiteral("only.txt"));
        QDir(small_).mkpath(QStringLiteral("inner"));
    }
    static void TearDownTestSuite() { shared_.reset(); }

    static WindowUnderTest openWithoutWaiting(const QString& directory) {
        WindowOptions options;
        options.directory = directory;
        options.waitForLists = false;
        return makeWindow(options);
    }

    static std::unique_ptr<QTemporaryDir> shared_;
    static QString big_;
    static QString small_;
};

std::unique_ptr<QTemporaryDir> ListReading::shared_;
QString ListReading::big_;
QString ListReading::small_;

TEST_F(ListReading, TheWindowOpensBeforeABigDirectoryIsReadAndTheListsFillInSortedSteps) {
    WindowUnderTest made = openWithoutWaiting(big_);
    MainWindow& w = *made.window;
    FileList& files = *w.controls().fileList;
    FolderList& dirs = *w.controls().directoryList;
    ASSERT_TRUE(files.isReading());  // the constructor did not wait for the directory
    const int current = dirs.currentRow();
    EXPECT_EQ(dirs.pathAt(current), big_);

    FillRecord record;
    QObject::connect(&files.contents(), &QAbstractItemModel::rowsInserted,
                     [&] { record.steps.append(files.count()); });
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        if (files.isReading() || dirs.isReading()) {
            ++record.ticks;
        }
        record.currentRowHeld = record.currentRowHeld && dirs.currentRow() == current;
    });
    ticker.start();
    waitForLists(w);
    ticker.stop();

    // Each step is sorted, the count grows, and there were steps short of the whole.
    ASSERT_GE(record.steps.size(), 2);
    EXPECT_LT(record.steps.front(), kManyFiles);
    EXPECT_TRUE(std::is_sorted(record.steps.begin(), record.steps.end()));
    EXPECT_EQ(record.steps.back(), kManyFiles);
    // A read on the GUI thread would have let no tick through.
    EXPECT_GE(record.ticks, 10);
    EXPECT_TRUE(record.currentRowHeld);

    const QStringList shown = shownTexts(files);
    ASSERT_EQ(shown.size(), kManyFiles);
    EXPECT_EQ(shown, sortedForBrowsing(shown));
    EXPECT_EQ(dirs.count(), current + 1 + 40);
    EXPECT_EQ(shownText(dirs, current + 1), QStringLiteral("sub0"));
    EXPECT_EQ(shownText(dirs, current + 2), QStringLiteral("sub1"));
    EXPECT_EQ(shownText(dirs, current + 3), QStringLiteral("sub10"));
    EXPECT_TRUE(made.boxes->empty());
}

// The second choice made while the first directory is still being read is what the lists show,
// and nothing of the first arrives later.
TEST_F(ListReading, ASecondChoiceReplacesAReadInProgress) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> choose;
        QStringList files;
        QString directory;
    };
    const Case cases[] = {
        {"another directory",
         [](MainWindow& w) { w.controls().directoryList->setDirectory(small_); },
         {QStringLiteral("only.txt")},
         small_},
        {"another pattern",
         [](MainWindow& w) { w.controls().patternEdit->setText(QStringLiteral("file1?.txt")); },
         {QStringLiteral("file10.txt"), QStringLiteral("file11.txt"), QStringLiteral("file13.txt"),
          QStringLiteral("file14.txt"), QStringLiteral("file16.txt"), QStringLiteral("file17.txt"),
          QStringLiteral("file19.txt"), QStringLiteral("File12.txt"), QStringLiteral("File15.txt"),
          QStringLiteral("File18.txt")},
         big_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowUnderTest made = openWithoutWaiting(big_);
        MainWindow& w = *made.window;
        ASSERT_TRUE(w.controls().fileList->isReading());
        c.choose(w);
        waitForLists(w);
        // Once the replaced reads' threads have ended, all they sent is among the posted events;
        // delivered, it can be checked.
        w.controls().directoryList->contents().stopReading();
        w.controls().fileList->contents().stopReading();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(w.controls().fileList->directory(), c.directory);
        EXPECT_EQ(shownTexts(*w.controls().fileList), sortedForBrowsing(c.files));
        EXPECT_EQ(settingsOf(w).directory(), c.directory);
        EXPECT_TRUE(made.boxes->empty());
    }
}

TEST_F(ListReading, TheListsShowWholeLinesOnly) {
    WindowUnderTest made = [] {
        WindowOptions options;
        options.directory = big_;
        return makeWindow(options);
    }();
    MainWindow& w = *made.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (BrowseListView* list : {static_cast<BrowseListView*>(w.controls().directoryList),
                                 static_cast<BrowseListView*>(w.controls().fileList)}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_GT(list->count(), 40);
        const int lines = list->viewport()->height() / list->lineHeight();
        ASSERT_GT(lines, 0);
        EXPECT_EQ(list->viewport()->height(), lines * list->lineHeight());
        list->scrollToTop();
        // The last line that shows ends on the viewport's last pixel; the next is out of sight.
        const QRect last = list->visualRect(list->model()->index(lines - 1, 0));
        EXPECT_EQ(last.height(), list->lineHeight());
        EXPECT_EQ(last.bottom(), list->viewport()->height() - 1);
        EXPECT_GE(list->visualRect(list->model()->index(lines, 0)).top(),
                  list->viewport()->height());
    }
}

}  // namespace
}  // namespace ostrivel::testing
