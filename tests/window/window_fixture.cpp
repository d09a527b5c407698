// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/window/window_fixture.h"

#include "widgets/file_list.h"
#include "widgets/folder_list.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace ostrivel::testing {

namespace {

// Builds the window that the tests drive and reads back what it shows. makeWindow turns a
// WindowOptions into the services a MainWindow takes, with scripted fonts, drives, boxes and
// dialog answers, then by default runs the event loop until both lists have read. The QApplication
// comes from the global test environment, so a window can be made only while a test runs, not
// during static initialisation. The other helpers create files, put questions about a PDF to
// command line programs and read list rows from the model.
int argc = 1;
char programName[] = "window_tests";
char* argv[] = {programName, nullptr};

// Runs during static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Changes the process's current directory for the lifetime of the object.
class CurrentDirectory {
  public:
    // The old directory is saved even for an empty path, so the destructor's restore then changes
    // nothing.
    explicit CurrentDirectory(const QString& path) : saved_(QDir::currentPath()) {
        if (!path.isEmpty()) {
            QDir::setCurrent(path);
        }
    }
    ~CurrentDirectory() { QDir::setCurrent(saved_); }

  private:
    QString saved_;
};

// The test's file system, shared with the test that set it up.
class SharedFileSystem : public FileSystem {
  public:
    // The window's services want sole ownership, while the test keeps its own pointer; this
    // wrapper is owned by the one and shares with the other.
    explicit SharedFileSystem(std::shared_ptr<FileSystem> inner) : inner_(std::move(inner)) {}
    OpenResult open(const SearchPath& path, bool matchAll) override {
        return inner_->open(path, matchAll);
    }
    OpenResult openForSubdirectories(const SearchPath& path) override {
        return inner_->openForSubdirectories(path);
    }
    OpenResult openAll(const SearchPath& path) override { return inner_->openAll(path); }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->lookup(dir, entry);
    }
    bool leadsToDirectory(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        return inner_->leadsToDirectory(dir, entry);
    }
    std::int64_t diskReads() const override { return inner_->diskReads(); }
    FileSystemKind kindOf(const SearchPath& path) override { return inner_->kindOf(path); }

  private:
    std::shared_ptr<FileSystem> inner_;
};

}  // namespace

void QtEnvironment::SetUp() {
    (void)registered;
    // QApplication keeps references to argc and argv for its whole life, hence their namespace
    // scope. The translators are made after it and released before it.
    app_ = std::make_unique<QApplication>(argc, argv);
    translators_ = std::make_unique<ProgramTranslators>(catalogueFolders(QString()));
}

void QtEnvironment::TearDown() {
    translators_.reset();
    app_.reset();
}

void makeFile(const QString& root, const QString& relative, qint64 size) {
    const QString path = QDir(root).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A fatal assertion leaves only makeFile; the calling test records the failure and runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
}

WindowUnderTest makeWindow(WindowOptions options) {
    WindowUnderTest made;
    WindowServices services;
    services.browse =
        std::make_unique<TestBrowseSource>(options.drives, std::move(options.unreadable));
    services.fonts = std::make_unique<FixedFonts>(options.fonts, options.fontsFail);
    // The log is shared, so the test reads through made.boxes what the window's boxes write.
    services.boxes = std::make_unique<RecordingBoxes>(made.boxes);
    services.printDialog = std::move(options.printDialog);
    services.printServerCheck = options.printServerCheck;
    // The answer is copied into the lambda because options is gone once makeWindow returns.
    services.saveName = [name = options.saveName](QWidget*, const QString&) { return name; };
    services.exportChoice = [choice = options.exportChoice](QWidget*, const QString&) {
        return choice;
    };
    services.helpFileName = options.helpFileName;
    services.helpDirectories = options.helpDirectories;
    services.toolTips = ToolTipTiming{true, 200, 32000};
    services.feedbackTime = options.feedbackTime;
    services.quitDelay = options.quitDelay;
    services.startDirectory = options.startDirectory;
    if (options.fileSystem) {
        services.fileSystem = std::make_unique<SharedFileSystem>(options.fileSystem);
    }
    // Stays in force through construction and the wait below, and is undone on return.
    const CurrentDirectory in(options.directory);
    made.window = std::make_unique<MainWindow>(std::move(services));
    if (options.waitForLists) {
        waitForLists(*made.window);
    }
    return made;
}

void waitForLists(const MainWindow& window) {
    const WindowControls& c = window.controls();
    QDeadlineTimer deadline(std::chrono::minutes(2));
    while ((c.directoryList->isReading() || c.fileList->isReading()) && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    // Asks the lists again instead of the deadline, so a read that ends on the last poll still
    // passes.
    ASSERT_FALSE(c.directoryList->isReading() || c.fileList->isReading())
        << "the lists were still reading after two minutes";
}

QString pdfText(const QString& pdf, bool layout) {
    QProcess run;
    QStringList args;
    if (layout) {
        args << QStringLiteral("-layout");
    }
    args << pdf << QStringLiteral("-");
    run.start(QStringLiteral("pdftotext"), args);
    // False also when the program could not be started or ran past 60 seconds.
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(run.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess run;
    run.start(QStringLiteral("pdfinfo"), {pdf});
    if (!run.waitForFinished(60000) || run.exitCode() != 0) {
        return -1;
    }
    // Without the multiline option ^ would match only at the start of the whole output. A line
    // "Pages:   3" captures "3".
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                   QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(run.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList shownTexts(const QAbstractItemView& view) {
    QStringList texts;
    for (int row = 0; row < view.model()->rowCount(); ++row) {
        texts << shownText(view, row);
    }
    return texts;
}

QString shownText(const QAbstractItemView& view, int row) {
    return view.model()->index(row, 0).data(Qt::DisplayRole).toString();
}

QString readingNote(const QWidget& list) {
    const auto* note = list.findChild<const QLabel*>(QStringLiteral("readingNote"));
    // isHidden tells whether the note itself is hidden; isVisible would also be false while the
    // window has not been shown.
    return note != nullptr && !note->isHidden() ? note->text() : QString();
}

}  // namespace ostrivel::testing
