// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>

#include "engine/common/errors.h"
#include "print/finished_job.h"
#include "widgets/choice_group_box.h"
#include "widgets/file_list.h"
#include "widgets/folder_list.h"
#include "widgets/icon_button.h"
#include "widgets/mount_chooser.h"
#include "widgets/run_status_bar.h"
#include "window/printing/off_thread_call.h"
#include "window/printing/run_feedback.h"
#include "window/printing/window_print_dialog.h"
#include "window/status_bar_host.h"
#include "window/window_layout.h"
#include "window/window_settings.h"
#include "window/yielding_file_system.h"

static void initWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace ostrivel {

namespace {

// How long the print server may take to answer before the print dialog, which would wait on it
// without bound, is not opened.
constexpr std::chrono::seconds kPrintServerBound(3);

// How long a share may keep a run's reading waiting before the folder counts as unreadable.
constexpr std::chrono::seconds kShareBound(30);

// How often the reading of a directory during a run lets the window handle its events.
constexpr std::chrono::milliseconds kScanTurn(20);

// How long changes seen in the current folder are gathered before both lists read it again.
constexpr std::chrono::milliseconds kWatchDelay(250);

// A run that failed ends its handler as any error does, in the error box.
void throwIfFailed(const JobOutcome& outcome) {
    if (outcome.error == JobOutcome::Error::Failed ||
        outcome.error == JobOutcome::Error::ReaderGone) {
        throw EngineError(outcome.message, outcome.reason);
    }
}

void fillDefaults(WindowServices& services) {
    if (!services.browse) {
        services.browse = makeSystemBrowseSource();
    }
    if (!services.fonts) {
        services.fonts = makeSystemFontSource();
    }
    if (!services.boxes) {
        services.boxes = makeSystemMessageBoxes();
    }
    if (!services.fileSystem) {
        services.fileSystem = makePosixFileSystem();
        services.readers = ReaderCount::automatic();
        // The window has no cancel to look at while a read waits: its event loop waits too.
        services.shareFileSystem = makeSharePosixFileSystem({kShareBound, {}});
    }
    if (!services.printDialog) {
        services.printDialog = runSystemPrintDialog;
    }
    if (!services.printServerCheck) {
        // On a thread of its own, so the window goes on answering while the server is asked.
        services.printServerCheck = [] {
            QString silence;
            callOffThread([&] { silence = printServerSilence(kPrintServerBound); });
            return silence;
        };
    }
    if (!services.saveName) {
        services.saveName = chooseSaveNameWithDialog;
    }
    if (!services.exportChoice) {
        services.exportChoice = chooseExportWithDialog;
    }
}

}  // namespace

MainWindow::MainWindow(WindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), scale_(DesignScale::forDesktop()) {
    initWindowResources();
    fillDefaults(services_);

    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Ostrivel"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The layout's button-face background is the desktop palette's window colour, and its text
    // colour goes with it, so light and dark themes both read; nothing is set here.

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(scale_.size(692, 529));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    controls_ = layOutControls(client, scale_, *services_.browse);
    addMenus(menuBar(), controls_);
    columnsToolTip_ = new DelayedToolTip(controls_.columnsGroup, services_.toolTips);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(scale_.toScreen(130), scale_.toScreen(58));

    settings_ = std::make_unique<WindowSettings>(controls_);
    host_ = std::make_unique<StatusBarHost>(*controls_.statusBar);
    // Jobs are drawn into a PDF first; 600 pixels per inch unless the dialog chooses otherwise.
    printer_.setResolution(600);
    job_ = std::make_unique<WindowPrintJob>();
    dialog_ = std::make_unique<WindowPrintDialog>(services_.printDialog, printer_, *job_, this);
    // The scan of a huge directory makes no message pause; its reading lets the window in.
    services_.fileSystem = makeYieldingFileSystem(
        std::move(services_.fileSystem), [this] { host_->processEvents(); }, kScanTurn);
    if (services_.shareFileSystem) {
        services_.shareFileSystem = makeYieldingFileSystem(
            std::move(services_.shareFileSystem), [this] { host_->processEvents(); }, kScanTurn);
    }
    listingJob_ = std::make_unique<ListingJob>(*settings_, *host_, *services_.fileSystem,
                                               services_.readers, services_.shareFileSystem.get());
    // The PDF is ended on the GUI thread, where it was drawn; only its delivery, which waits on the
    // printing system or a reader, goes to a thread of its own, polling the job's cancel.
    listingJob_->setHandOverRunner(
        [](const std::function<void()>& deliver) { callOffThread(deliver); });
    host_->setCancelCheck([this] { return listingJob_->runState().cancelled; });

    feedbackTimer_.setSingleShot(true);
    feedbackTimer_.setInterval(services_.feedbackTime);
    controls_.statusBar->setCancelToolTip(tr("Cancel printing (Esc)"));
    listingJob_->setQueueHandOverNotice([this] {
        host_->setStatusText(StatusPanel::Progress, tr("Sending to printer…"));
        host_->refreshStatus();
    });

    connectHandlers();
    fillFontList();
    startBrowsing();
    // The keyboard starts in the folder list: Down moves through the folders, Enter opens one.
    controls_.directoryList->setFocus(Qt::OtherFocusReason);
}

// The lists' reads use the browse source's file system, a member that goes before the child
// widgets do: they are ended first.
MainWindow::~MainWindow() {
    controls_.directoryList->contents().stopReading();
    controls_.fileList->contents().stopReading();
}

void MainWindow::connectHandlers() {
    const WindowControls& c = controls_;
    connect(c.directoryList, &FolderList::changed, this, &MainWindow::onDirectoryChanged);
    connect(c.directoryList, &FolderList::openFailed, this, &MainWindow::onDirectoryOpenFailed);
    connect(c.fileList, &FileList::readFailed, this, &MainWindow::reportError);
    connect(c.directoryList, &FolderList::readFailed, this, &MainWindow::reportError);
    connect(c.statusBar, &RunStatusBar::pressed, this, &MainWindow::onStatusPressed);
    connect(c.printButton, &QPushButton::clicked, this, &MainWindow::onPrintClicked);
    connect(c.printAction, &QAction::triggered, this, &MainWindow::onPrintClicked);
    connect(c.exportAction, &QAction::triggered, this, &MainWindow::onExportListing);
    connect(c.refreshAction, &QAction::triggered, this, &MainWindow::refreshLists);
    connect(c.upAction, &QAction::triggered, this, &MainWindow::onGoUp);
    connect(c.directoryList, &FolderList::refreshRequested, this, &MainWindow::refreshLists);
    connect(&watcher_, &FolderWatch::changed, this, &MainWindow::onFolderChangedOnDisk);
    watchDelay_.setSingleShot(true);
    watchDelay_.setInterval(kWatchDelay);
    connect(&watchDelay_, &QTimer::timeout, this, [this] {
        if (controls_.directoryList->isReading() || controls_.fileList->isReading()) {
            watchDelay_.start();  // the read in progress will not be the last one
            return;
        }
        refreshLists();
    });
    connect(c.previewAction, &QAction::triggered, this, &MainWindow::onPrintPreview);
    connect(c.exitAction, &QAction::triggered, this, &MainWindow::onExit);
    connect(c.contentsAction, &QAction::triggered, this, &MainWindow::onHelpContents);
    connect(c.aboutAction, &QAction::triggered, this, &MainWindow::onAbout);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::onEscape);
    connect(&feedbackTimer_, &QTimer::timeout, this, [this] {
        if (!running()) {
            controls_.statusBar->setPanelText(RunStatusBar::Panel::Progress, QString());
        }
    });
}

void MainWindow::fillFontList() {
    controls_.fontSizeBox->setCurrentIndex(2);
    guarded([this] {
        const QStringList names = sortedFontNames(services_.fonts->families());
        controls_.fontBox->clear();
        controls_.fontBox->addItems(names);
        controls_.fontBox->setCurrentIndex(indexOfDefaultFamily(names, *services_.fonts));
    });
}

// The drive and pattern handlers join only once the lists show the starting directory.
void MainWindow::startBrowsing() {
    MountChooser* drives = controls_.mountChooser;
    const QSignalBlocker quiet(drives);
    drives->setDrives(services_.browse->drives());
    bool opened = false;
    if (!services_.startDirectory.isEmpty()) {
        // A file named there opens its folder, the file current in the file list once it is read.
        const QFileInfo given(services_.startDirectory);
        const bool file = given.exists() && !given.isDir();
        const QString folder = file ? given.absolutePath() : services_.startDirectory;
        opened = guarded([&] { controls_.directoryList->setDirectory(folder); });
        if (opened && file) {
            showFileOnceListed(given.fileName());
        }
    }
    try {
        if (!opened) {
            controls_.directoryList->setDirectory(QDir::currentPath());
        }
    } catch (const std::exception&) {
        guarded([this] { controls_.directoryList->setDirectory(QStringLiteral("/")); });
    }
    drives->setDrive(driveOfDirectoryList());
    connect(drives, &QComboBox::currentIndexChanged, this, &MainWindow::onDriveChanged);
    connect(controls_.patternEdit, &QLineEdit::textChanged, this, &MainWindow::onPatternChanged);
}

void MainWindow::showFileOnceListed(const QString& name) {
    FileList* list = controls_.fileList;
    connect(
        &list->contents(), &DirectoryContentsModel::finished, list,
        [list, name] {
            const int row =
                list->contents().rowOfPath(QDir(list->contents().directory()).filePath(name));
            if (row >= 0) {
                list->setCurrentRow(row);
                list->scrollTo(list->currentIndex());
            }
        },
        Qt::SingleShotConnection);
}

QString MainWindow::driveOfDirectoryList() const {
    const std::vector<Drive>& drives = controls_.mountChooser->drives();
    const int index = driveOfDirectory(drives, controls_.directoryList->directory());
    return index < 0 ? QString() : drives[static_cast<std::size_t>(index)].mountPoint;
}

void MainWindow::reportError(const QString& message) {
    showErrorBox(*services_.boxes, this, message);
}

template <typename Handler>
bool MainWindow::guarded(Handler&& handler) {
    try {
        handler();
        return true;
    } catch (const EngineError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(tr("Unexpected error"));
    }
    return false;
}

void MainWindow::requestQuit() {
    if (running()) {
        quitAsked_ = true;
        return;
    }
    QCoreApplication::exit(0);
}

void MainWindow::quitIfAsked(bool runFailed) {
    if (!quitAsked_ || running()) {
        return;
    }
    if (runFailed) {
        QCoreApplication::exit(1);
        return;
    }
    QTimer::singleShot(services_.quitDelay, this, [] { QCoreApplication::exit(0); });
}

// --- handlers ---------------------------------------------------------------------------------

void MainWindow::onActivated() {
    columnsToolTip_->setText(columnsHint());
}

void MainWindow::onDriveChanged() {
    const QString previous = driveOfDirectoryList();
    const QString chosen = controls_.mountChooser->drive();
    if (chosen.isEmpty() || chosen == previous) {
        return;
    }
    try {
        const QString remembered = lastVisited_.value(chosen, chosen);
        try {
            controls_.directoryList->setDirectory(remembered);
        } catch (const std::exception&) {
            if (remembered == chosen) {
                throw;
            }
            controls_.directoryList->setDirectory(chosen);  // the last one visited has gone
        }
    } catch (...) {
        services_.boxes->show(this, MessageBoxes::Kind::Error, QStringLiteral("Ostrivel"),
                              tr("Error reading drive %1").arg(chosen));
        controls_.mountChooser->setDrive(previous);
    }
}

void MainWindow::onDirectoryChanged() {
    const QString directory = controls_.directoryList->directory();
    const QString drive = driveOfDirectoryList();
    if (!drive.isEmpty()) {
        lastVisited_.insert(drive, directory);
    }
    // Leaving a mount upward lands on another drive: the box names the one the list is on.
    if (drive != controls_.mountChooser->drive()) {
        const QSignalBlocker quiet(controls_.mountChooser);
        controls_.mountChooser->setDrive(drive);
    }
    guarded([&] { controls_.fileList->setDirectory(directory); });
    watchCurrentFolder();
}

void MainWindow::watchCurrentFolder() {
    watcher_.watch(controls_.directoryList->directory());
}

void MainWindow::onFolderChangedOnDisk() {
    if (!watchDelay_.isActive()) {
        watchDelay_.start();
    }
}

void MainWindow::refreshLists() {
    watchDelay_.stop();
    try {
        controls_.directoryList->refresh();
        controls_.fileList->refresh();
    } catch (const EngineError& error) {
        reportError(error.message());
        leaveUnreadableFolder();
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
        leaveUnreadableFolder();
    }
    // A folder removed and made anew needs a new watch.
    watcher_.watch(QString());
    watchCurrentFolder();
}

void MainWindow::leaveUnreadableFolder() {
    QString above = controls_.directoryList->directory();
    while (above != QStringLiteral("/")) {
        above = normalizedDirectory(above + QStringLiteral("/.."));
        try {
            controls_.directoryList->setDirectory(above);
            return;
        } catch (const std::exception&) {
            // gone too, or unreadable: one more level up
        }
    }
}

void MainWindow::onGoUp() {
    const QString directory = controls_.directoryList->directory();
    if (directory == QStringLiteral("/")) {
        return;
    }
    guarded([&] {
        controls_.directoryList->setDirectory(
            normalizedDirectory(directory + QStringLiteral("/..")));
    });
}

// The entry that could not be opened was selected by the double-click; the selection goes back
// to the directory the list is still on.
void MainWindow::onDirectoryOpenFailed(const QString& message) {
    FolderList* list = controls_.directoryList;
    for (int row = 0; row < list->count(); ++row) {
        if (list->pathAt(row) == list->directory()) {
            list->setCurrentRow(row);
            break;
        }
    }
    reportError(message);
    // An entry that has gone leaves the list.
    refreshLists();
}

void MainWindow::onPatternChanged() {
    guarded([this] { controls_.fileList->setMask(controls_.patternEdit->text()); });
}

// A second Print confirmed from inside a run's message pause must not touch the run in
// progress: the listing job refuses it once the dialog has been confirmed.
void MainWindow::onPrintClicked() {
    bool ran = false;
    const bool succeeded = guarded([&] {
        if (!printServerAnswers() || !dialog_->execute()) {
            return;
        }
        // A queue's name is known once its job is open; a file's is the one chosen now.
        const WindowPrintJob::Destination chosen = job_->destination();
        feedbackTimer_.stop();
        const JobOutcome outcome = listingJob_->run(JobRequest::print(job_->options()));
        if (outcome.error == JobOutcome::Error::Refused) {
            reportError(outcome.message);
            return;
        }
        ran = true;
        throwIfFailed(outcome);
        // A cancel that reached the job on its way out delivered nothing of it.
        showRunEnd(chosen, outcome);
    });
    if (ran) {
        quitIfAsked(!succeeded);
    }
}

// The same run as Print's, with its progress and its cancel, on the printer and paper the print
// dialog chose last; the finished job is kept for the preview instead of handed over.
void MainWindow::onPrintPreview() {
    bool ran = false;
    const bool succeeded = guarded([&] {
        // With no printer to send to, the listing is laid out on the locale's paper, as a PDF
        // file would be, and the preview says why it cannot print.
        const bool noPrinter =
            printer_.outputFileName().isEmpty() &&
            (printer_.outputFormat() == QPrinter::PdfFormat || !printer_.isValid());
        QString printUnavailable;
        PrintJobOptions file;
        if (noPrinter) {
            QPrinter paper(QPrinter::HighResolution);
            paper.setOutputFormat(QPrinter::PdfFormat);
            paper.setResolution(600);
            paper.setPageSize(localePaper());
            paper.setPageMargins(QMarginsF());
            paper.setOutputFileName(QDir::home().filePath(QStringLiteral("listing.pdf")));
            file = job_->optionsFor(paper);
            printUnavailable =
                tr("Print is unavailable: no printer is set up. Save as PDF keeps the listing");
        } else {
            file = job_->optionsFor(printer_);
        }
        feedbackTimer_.stop();
        JobOutcome outcome = listingJob_->run(JobRequest::preview(file));
        if (outcome.error == JobOutcome::Error::Refused) {
            reportError(outcome.message);
            return;
        }
        ran = true;
        if (outcome.error == JobOutcome::Error::HandOverStopped) {
            throw EngineError(outcome.message);  // the queue's lookup was stopped
        }
        throwIfFailed(outcome);
        if (!outcome.finished) {
            return;  // cancelled
        }
        showPreview(std::move(outcome.finished), printUnavailable);
    });
    if (ran) {
        quitIfAsked(!succeeded);
    }
}

// Print's run without its dialog: the window's settings, progress, Esc and the cancel field, into
// the file chosen; the status bar then says how many files went where.
void MainWindow::onExportListing() {
    bool ran = false;
    const bool succeeded = guarded([&] {
        const std::optional<ExportChoice> choice =
            services_.exportChoice(this, QStringLiteral("listing.csv"));
        if (!choice) {
            return;
        }
        feedbackTimer_.stop();
        const JobOutcome outcome = listingJob_->run(exportRequest(*choice));
        if (outcome.error == JobOutcome::Error::Refused) {
            reportError(outcome.message);
            return;
        }
        ran = true;
        throwIfFailed(outcome);
        // A cancel, at a pause or as the file went out: nothing of it was written.
        std::optional<qint64> files;
        if (!outcome.cancelled && outcome.delivered) {
            files = static_cast<qint64>(outcome.totals.files);
        }
        controls_.statusBar->setPanelText(
            RunStatusBar::Panel::Progress,
            exportFeedback(files, QFileInfo(choice->fileName).fileName(),
                           host_->separators().thousands, countUnread(outcome.unreadable)));
        feedbackTimer_.start();
    });
    if (ran) {
        quitIfAsked(!succeeded);
    }
}

void MainWindow::showPreview(std::unique_ptr<FinishedJob> finished,
                             const QString& printUnavailable) {
    if (previewWindow_ != nullptr) {
        previewWindow_->close();
    }
    previewWindow_ =
        new PreviewWindow(std::move(finished), *services_.boxes, services_.saveName, this);
    connect(previewWindow_, &PreviewWindow::closing, this,
            [this](QSize size) { previewSize_ = size; });
    const QScreen* shownOn = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (shownOn != nullptr) {
        previewWindow_->fitTo(shownOn->availableGeometry(), previewSize_);
    }
    if (!printUnavailable.isEmpty()) {
        previewWindow_->setPrintUnavailable(printUnavailable);
    }
    previewWindow_->show();
}

bool MainWindow::printServerAnswers() {
    const QString silence = services_.printServerCheck();
    if (silence.isEmpty()) {
        return true;
    }
    reportError(tr("%1, so the print dialog cannot open. File, Print Preview can still save the "
                   "listing as a PDF file",
                   "%1 is why the print server does not answer")
                    .arg(silence));
    return false;
}

// A cancel that came while the job was already on its way out may have come too late to stop it:
// what happened to the job decides.
void MainWindow::showRunEnd(const WindowPrintJob::Destination& chosen, const JobOutcome& outcome) {
    RunEnd end = chosen.toFile ? RunEnd::PrintedToFile : RunEnd::SentToQueue;
    if (!outcome.delivered) {
        end = RunEnd::Canceled;
    }
    const QString destination = chosen.toFile ? chosen.name : outcome.queue;
    QString feedback = runFeedback(end, outcome.pages, destination, host_->separators().thousands,
                                   countUnread(outcome.unreadable));
    // Names that print U+FFFD are said once, at the end of the run that printed them.
    const QString missing = end == RunEnd::Canceled ? QString() : outcome.missingCharacters;
    if (!missing.isEmpty()) {
        feedback = tr("%1. %2", "the end of a run, then the names it could not print")
                       .arg(feedback, missing);
    }
    controls_.statusBar->setPanelText(RunStatusBar::Panel::Progress, feedback);
    feedbackTimer_.start();
}

// Only a press right of the progress panel cancels, and it shows where it fell, in design
// pixels.
void MainWindow::onStatusPressed(int x) {
    cancelClick(scale_.toDesign(x));
}

void MainWindow::cancelClick(int designX) {
    guarded([&] {
        if (designX <= kProgressPanelWidth) {
            return;
        }
        listingJob_->cancel();
        services_.boxes->showSpoken(
            this, MessageBoxes::Kind::Information, tr("Information"), QString::number(designX),
            tr("%1: where the click fell, in pixels from the left edge of the status bar")
                .arg(designX));
    });
}

// Esc during a run is a click in the middle of the cancel field.
void MainWindow::onEscape() {
    if (running()) {
        cancelClick(kProgressPanelWidth + 50);
    }
}

void MainWindow::onExit() {
    requestQuit();
}

void MainWindow::onHelpContents() {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new HelpWindow(this);
    }
    helpWindow_->openContents(
        helpFileCandidates(services_.helpFileName, services_.helpDirectories));
}

void MainWindow::onAbout() {
    if (aboutBox_ != nullptr) {
        aboutBox_->showBox();
    }
}

// --- events -----------------------------------------------------------------------------------

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        onActivated();
    }
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange && host_ != nullptr) {
        host_->readSeparators();
    }
    QMainWindow::changeEvent(event);
}

// Closing the main window ends the program even while the About box or the help is open. During
// a print run the request is only recorded, as File, Exit's is: the window stays, so the run can
// still be followed and cancelled, its error box is seen, and the program ends after the run.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (running()) {
        event->ignore();
    } else {
        event->accept();
    }
    requestQuit();
}

}  // namespace ostrivel
