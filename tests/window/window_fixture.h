// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/common/errors.h"
#include "engine/fs/file_system.h"
#include "translations/translators.h"
#include "widgets/browse_source.h"
#include "widgets/message_boxes.h"
#include "window/font_source.h"
#include "window/main_window.h"
#include "window/printing/window_export.h"
#include "window/window_settings.h"

namespace ostrivel::testing {

// The texts a list shows, row by row, as its model hands them to the view.
QStringList shownTexts(const QAbstractItemView& view);
// The text a list shows in `row`.
QString shownText(const QAbstractItemView& view, int row);
// The note a browsing list shows over its rows while a big folder is read; empty when hidden.
QString readingNote(const QWidget& list);

// The window's settings as the engine reads them, over the window's controls.
inline WindowSettings settingsOf(const MainWindow& window) {
    return WindowSettings(window.controls());
}

// One QApplication for the whole test program, on the offscreen platform CTest sets.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<QApplication> app_;
    // The programs' catalogues, as the window program loads them: English plural forms here.
    std::unique_ptr<ProgramTranslators> translators_;
};

// A box the window would have shown.
struct ShownBox {
    MessageBoxes::Kind kind;
    QString title;
    QString text;
    QString spoken;  // what a screen reader says instead of the text, where the box says
};

// Writes down every box instead of showing it; returns at once as if OK had been pressed.
class RecordingBoxes : public MessageBoxes {
  public:
    explicit RecordingBoxes(std::shared_ptr<std::vector<ShownBox>> log) : log_(std::move(log)) {}
    void show(QWidget*, Kind kind, const QString& title, const QString& text) override {
        log_->push_back({kind, title, text, QString()});
    }
    void showSpoken(QWidget*, Kind kind, const QString& title, const QString& text,
                    const QString& spoken) override {
        log_->push_back({kind, title, text, spoken});
    }

  private:
    std::shared_ptr<std::vector<ShownBox>> log_;
};

class FixedFonts : public FontSource {
  public:
    explicit FixedFonts(QStringList names, bool fails = false)
        : names_(std::move(names)), fails_(fails) {}
    QStringList families() override {
        if (fails_) {
            throw EngineError(QStringLiteral("There is no default printer currently selected"));
        }
        return names_;
    }

  private:
    QStringList names_;
    bool fails_;
};

// The real file system with extra drives of the test's choosing; directories in `unreadable`
// fail to be read as an empty removable drive would.
class TestBrowseSource : public BrowseSource {
  public:
    TestBrowseSource(std::vector<Drive> drives, QSet<QString> unreadable)
        : drives_(std::move(drives)),
          unreadable_(std::move(unreadable)),
          real_(makeSystemBrowseSource()) {}
    std::vector<Drive> drives() override { return drives_; }
    std::unique_ptr<DirectoryReader> open(const QString& directory) override {
        check(directory);
        return real_->open(directory);
    }

  private:
    void check(const QString& directory) const {
        if (unreadable_.contains(directory)) {
            throw EngineError(QStringLiteral("Cannot read %1: No medium found").arg(directory));
        }
    }
    std::vector<Drive> drives_;
    QSet<QString> unreadable_;
    std::unique_ptr<BrowseSource> real_;
};

// Creates a file of `size` bytes under `root`, with the folders it needs.
void makeFile(const QString& root, const QString& relative, qint64 size = 10);

// The window with recorded boxes and the fonts and drives given, started in `directory`.
struct WindowUnderTest {
    std::shared_ptr<std::vector<ShownBox>> boxes = std::make_shared<std::vector<ShownBox>>();
    std::unique_ptr<MainWindow> window;
};

struct WindowOptions {
    QStringList fonts{QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono")};
    bool fontsFail = false;
    std::vector<Drive> drives{Drive{QStringLiteral("/"), QStringLiteral("/dev/root")}};
    QSet<QString> unreadable;
    QString directory;       // the process's current directory while the window is created
    QString startDirectory;  // DIR of the command line
    std::shared_ptr<FileSystem> fileSystem;  // what the print engine reads; the real one if null
    PrintDialogRunner printDialog = [](QPrinter&, QWidget*) { return false; };
    // What the check before the print dialog says: the server answers unless told otherwise.
    PrintServerCheck printServerCheck = [] { return QString(); };
    // Where the preview's Save as PDF saves; declines when empty.
    QString saveName;
    // What File, Export Listing… exports to; declines when empty.
    std::optional<ExportChoice> exportChoice;
    QString helpFileName = QStringLiteral("ostrivel.html");
    QStringList helpDirectories;
    bool waitForLists = true;
    std::chrono::milliseconds feedbackTime{std::chrono::seconds(5)};
    std::chrono::milliseconds quitDelay{10};
};

// The window; unless told otherwise, its lists have read the starting directory before it returns.
WindowUnderTest makeWindow(WindowOptions options = {});

// Lets the window's events run until both browsing lists have read their directories.
void waitForLists(const MainWindow& window);

// Calls `action` once, at the `n`-th time the event loop gets to run: each of the engine's
// message pauses runs it once.
class AtPause : public QObject {
  public:
    AtPause(int n, std::function<void()> action) : remaining_(n), action_(std::move(action)) {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (--remaining_ == 0) {
                timer_.stop();
                action_();
            }
        });
        timer_.start();
    }
    bool fired() const { return remaining_ <= 0; }

  private:
    int remaining_;
    std::function<void()> action_;
    QTimer timer_;
};

// Runs pdftotext on `pdf` and returns its text; empty when it fails.
QString pdfText(const QString& pdf, bool layout = true);
// Number of pages `pdfinfo` reports; -1 when it fails.
int pdfPages(const QString& pdf);

}  // namespace ostrivel::testing
