// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <memory>

#include "about/about_box.h"
#include "engine/fs/file_system.h"
#include "engine/fs/reader_count.h"
#include "job/listing_job.h"
#include "widgets/browse_source.h"
#include "widgets/delayed_tool_tip.h"
#include "widgets/design_scale.h"
#include "widgets/help_window.h"
#include "widgets/message_boxes.h"
#include "window/folder_watch.h"
#include "window/font_source.h"
#include "window/printing/preview_window.h"
#include "window/printing/print_server_check.h"
#include "window/printing/window_export.h"
#include "window/printing/window_print_dialog.h"
#include "window/printing/window_print_job.h"
#include "window/window_controls.h"

namespace ostrivel {

class ListingSettings;
class StatusBarHost;
class WindowSettings;

// What the window reads and shows through, each replaceable by a test. Empty members get the
// real thing.
struct WindowServices {
    std::unique_ptr<BrowseSource> browse;
    std::unique_ptr<FontSource> fonts;
    std::unique_ptr<MessageBoxes> boxes;
    std::unique_ptr<FileSystem> fileSystem;
    // Threads that read directories ahead of a run (the listing job's readers); over the system's
    // file system, chosen by where each run's top lies.
    ReaderCount readers = ReaderCount::callerOnly();
    // What a run whose directory lies on a share reads it through; none reads it as any other.
    std::unique_ptr<FileSystem> shareFileSystem;
    PrintDialogRunner printDialog;
    // Asked before the print dialog opens; a reason it returns is shown instead of the dialog.
    PrintServerCheck printServerCheck;
    SaveNameChooser saveName;
    // Where File, Export Listing… writes; the save dialog when empty.
    ExportChooser exportChoice;
    // The help file's name and the data folders it is looked for in after the program's own.
    QString helpFileName = QStringLiteral("ostrivel.html");
    QStringList helpDirectories;
    ToolTipTiming toolTips;
    // The folder the lists open in, as the command line gave it; empty for the process's current
    // directory. One that cannot be read is reported, and the current directory is shown. A file
    // opens the folder it is in, the file shown in the file list.
    QString startDirectory;
    // How long the status bar tells how the last run ended.
    std::chrono::milliseconds feedbackTime{std::chrono::seconds(5)};
    // How long that word stays in sight before a quit asked for during the run takes effect.
    std::chrono::milliseconds quitDelay{1500};
};

// The main window: the browsing controls, the listing settings, the Print button, the status bar
// and the menu, and the handlers that tie them to each other and to the listing job, which every
// print, preview and export runs through. The job reads the settings through a WindowSettings over
// the controls and reports through a StatusBarHost over the status bar.
class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    explicit MainWindow(WindowServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The About box that Help, About shows; created by the start-up after this window.
    void setAboutBox(AboutBox* about) { aboutBox_ = about; }

    const WindowControls& controls() const { return controls_; }
    QPrinter& printer() { return printer_; }
    ListingJob& listingJob() { return *listingJob_; }
    const DesignScale& scale() const { return scale_; }
    DelayedToolTip& columnsToolTip() { return *columnsToolTip_; }
    HelpWindow* helpWindow() const { return helpWindow_; }
    // The preview that File, Print Preview opened last, while it is open.
    PreviewWindow* previewWindow() const { return previewWindow_; }
    // True from a confirmed Print, Print Preview or Export Listing to the end of its run,
    // hand-over included.
    bool running() const { return listingJob_->running(); }

  protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void connectHandlers();
    void fillFontList();
    void startBrowsing();
    // Makes the file `name` of the file list's folder its current row once the list is read.
    void showFileOnceListed(const QString& name);
    QString driveOfDirectoryList() const;
    void reportError(const QString& message);
    // Runs a handler so that no exception leaves it: an error is shown in the error box and the
    // window goes on working. False when the handler ended in an error.
    template <typename Handler>
    bool guarded(Handler&& handler);
    // Ends the program, or, during a run, once the run has ended and its outcome has been seen.
    void requestQuit();
    // A quit asked for during the run that has just ended takes effect: at once after a failure
    // (whose box has been closed), with exit code 1; after the end-of-run word has been in sight
    // for a while otherwise.
    void quitIfAsked(bool runFailed);

    void onActivated();
    void onDriveChanged();
    void onDirectoryChanged();
    void onPatternChanged();
    void onDirectoryOpenFailed(const QString& message);
    // F5, View, Refresh, Enter on the current folder, or a change the watch saw: both lists read
    // their directory again. A folder that has gone is reported, then left for the nearest one
    // above it that can still be read.
    void refreshLists();
    void leaveUnreadableFolder();
    void onGoUp();
    void watchCurrentFolder();
    void onFolderChangedOnDisk();
    // Runs the print dialog, then the print run.
    void onPrintClicked();
    // Asks the print server, within a bound, before the print dialog waits on it without one;
    // false, after a box saying why, when it does not answer.
    bool printServerAnswers();
    // Tells in the status bar how the print run to `chosen` ended, for a while.
    void showRunEnd(const WindowPrintJob::Destination& chosen, const JobOutcome& outcome);
    // A press on the status bar at x screen pixels from its left edge.
    void onStatusPressed(int x);
    // Lays the listing out as Print would, then shows it in a preview instead of handing it over.
    void onPrintPreview();
    // Runs the listing as Print would into a file of the format chosen in a save dialog.
    void onExportListing();
    // Shows the kept job of a preview run; `printUnavailable` says why Print cannot be used.
    void showPreview(std::unique_ptr<FinishedJob> finished, const QString& printUnavailable);
    // The cancel click, `designX` design pixels from the status bar's left edge.
    void cancelClick(int designX);
    void onEscape();
    void onExit();
    void onHelpContents();
    void onAbout();

    WindowServices services_;
    DesignScale scale_;
    WindowControls controls_;
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<WindowSettings> settings_;
    std::unique_ptr<StatusBarHost> host_;
    std::unique_ptr<WindowPrintJob> job_;
    std::unique_ptr<WindowPrintDialog> dialog_;
    std::unique_ptr<ListingJob> listingJob_;
    DelayedToolTip* columnsToolTip_ = nullptr;
    QPointer<HelpWindow> helpWindow_;
    QPointer<PreviewWindow> previewWindow_;
    // The preview's size when it was last closed, for the next one of this session.
    QSize previewSize_;
    QPointer<AboutBox> aboutBox_;
    // The directory last visited on each drive during this program run.
    QHash<QString, QString> lastVisited_;
    bool quitAsked_ = false;
    QTimer feedbackTimer_;
    // The current folder, watched so that entries made, removed or renamed there show; changes
    // are gathered for a moment, so a folder being filled is read again a few times a second
    // at most.
    FolderWatch watcher_;
    QTimer watchDelay_;
};

}  // namespace ostrivel
