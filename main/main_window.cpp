#include "main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>

#include "engine/errors.h"
#include "main/status_bar_host.h"
#include "main/window_layout.h"
#include "main/window_print_dialog.h"
#include "main/window_print_job.h"
#include "main/window_settings.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/file_list_box.h"
#include "widgets/icon_button.h"
#include "widgets/radio_group.h"
#include "widgets/status_panels.h"

static void initWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace ostrivel {

namespace {

const QColor kSilver(192, 192, 192);

// The hint of the Columns group, a carriage return between its two lines.
const char* const kColumnsHint = "See online help for information\rabout restrictions on columns.";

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
    }
    if (!services.printDialog) {
        services.printDialog = runSystemPrintDialog;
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
    QPalette silver = palette();
    silver.setColor(QPalette::Window, kSilver);
    setPalette(silver);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(scale_.size(692, 529));
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    controls_ = layOutControls(client, scale_, *services_.browse);
    addMenus(menuBar(), controls_);
    columnsHint_ = new HintController(controls_.columnsGroup, services_.hints);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(scale_.toScreen(130), scale_.toScreen(58));

    settings_ = std::make_unique<WindowSettings>(controls_);
    host_ = std::make_unique<StatusBarHost>(*controls_.statusPanels);
    // Jobs are drawn into a PDF first; 600 pixels per inch unless the dialog chooses otherwise.
    printer_.setResolution(600);
    job_ = std::make_unique<WindowPrintJob>();
    dialog_ = std::make_unique<WindowPrintDialog>(services_.printDialog, printer_, *job_, this);
    engine_ =
        std::make_unique<PrintEngine>(*settings_, *host_, job_->device(), *services_.fileSystem);

    connectHandlers();
    fillFontList();
    startBrowsing();
}

MainWindow::~MainWindow() = default;

const ListingSettings& MainWindow::settings() const {
    return *settings_;
}

void MainWindow::connectHandlers() {
    const WindowControls& c = controls_;
    connect(c.directoryList, &DirectoryListBox::changed, this, &MainWindow::onDirectoryChanged);
    connect(c.directoryList, &DirectoryListBox::openFailed, this, &MainWindow::reportError);
    connect(c.statusPanels, &StatusPanels::pressed, this, &MainWindow::onStatusPressed);
    connect(c.printButton, &QPushButton::clicked, this, &MainWindow::onPrintClicked);
    connect(c.exitAction, &QAction::triggered, this, &MainWindow::onExit);
    connect(c.contentsAction, &QAction::triggered, this, &MainWindow::onHelpContents);
    connect(c.aboutAction, &QAction::triggered, this, &MainWindow::onAbout);
}

void MainWindow::fillFontList() {
    controls_.fontSizeBox->setCurrentIndex(2);
    guarded([this] {
        const QStringList names = sortedFontNames(services_.fonts->families());
        controls_.fontBox->clear();
        controls_.fontBox->addItems(names);
        controls_.fontBox->setCurrentIndex(indexOfArial(names));
    });
}

// The drive and pattern handlers join only once the lists show the starting directory.
void MainWindow::startBrowsing() {
    DriveComboBox* drives = controls_.driveBox;
    const QSignalBlocker quiet(drives);
    drives->setDrives(services_.browse->drives());
    try {
        controls_.directoryList->setDirectory(QDir::currentPath());
    } catch (const std::exception&) {
        guarded([this] { controls_.directoryList->setDirectory(QStringLiteral("/")); });
    }
    drives->setDrive(driveOfDirectoryList());
    connect(drives, &QComboBox::currentIndexChanged, this, &MainWindow::onDriveChanged);
    connect(controls_.patternEdit, &QLineEdit::textChanged, this, &MainWindow::onPatternChanged);
}

QString MainWindow::driveOfDirectoryList() const {
    const std::vector<Drive>& drives = controls_.driveBox->drives();
    const int index = driveOfDirectory(drives, controls_.directoryList->directory());
    return index < 0 ? QString() : drives[static_cast<std::size_t>(index)].mountPoint;
}

void MainWindow::reportError(const QString& message) {
    showErrorBox(*services_.boxes, this, message);
}

template <typename Handler>
void MainWindow::guarded(Handler&& handler) {
    try {
        handler();
    } catch (const EngineError& error) {
        reportError(error.message());
    } catch (const std::exception& error) {
        reportError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportError(QStringLiteral("Unexpected error"));
    }
}

// --- handlers ---------------------------------------------------------------------------------

void MainWindow::onActivated() {
    columnsHint_->setHint(QString::fromLatin1(kColumnsHint));
}

void MainWindow::onDriveChanged() {
    const QString previous = driveOfDirectoryList();
    const QString chosen = controls_.driveBox->drive();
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
                              QStringLiteral("Error reading drive ") + chosen);
        controls_.driveBox->setDrive(previous);
    }
}

void MainWindow::onDirectoryChanged() {
    const QString directory = controls_.directoryList->directory();
    const QString drive = driveOfDirectoryList();
    if (!drive.isEmpty()) {
        lastVisited_.insert(drive, directory);
    }
    guarded([&] { controls_.fileList->setDirectory(directory); });
}

void MainWindow::onPatternChanged() {
    guarded([this] { controls_.fileList->setMask(controls_.patternEdit->text()); });
}

// A second Print confirmed from inside a run's message pause must not touch the run in
// progress: it is refused once the dialog has been confirmed.
void MainWindow::onPrintClicked() {
    guarded([this] {
        if (!dialog_->execute()) {
            return;
        }
        if (engine_->printing()) {
            throw EngineError(QString::fromLatin1(kPrintingInProgress));
        }
        engine_->print();
    });
}

// Only a press right of the progress panel cancels, and it shows where it fell, in design
// pixels.
void MainWindow::onStatusPressed(int x) {
    guarded([&] {
        const int designX = scale_.toDesign(x);
        if (designX <= kProgressPanelWidth) {
            return;
        }
        engine_->cancel();
        services_.boxes->show(this, MessageBoxes::Kind::Information, QStringLiteral("Information"),
                              QString::number(designX));
    });
}

void MainWindow::onExit() {
    QCoreApplication::exit(0);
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

// Closing the main window ends the program even while the About box or the help is open; during
// a print run the request takes effect once the run has returned to the message loop.
void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0);
}

}  // namespace ostrivel
