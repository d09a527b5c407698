#include "main/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrintDialog>
#include <algorithm>
#include <array>

#include "about/about_box.h"
#include "engine/errors.h"
#include "engine/locale_separators.h"
#include "main/browse_source.h"
#include "main/directory_list_box.h"
#include "main/drive_combo_box.h"
#include "main/file_list_box.h"
#include "main/font_source.h"
#include "main/glyph_button.h"
#include "main/help_window.h"
#include "main/message_boxes.h"
#include "main/radio_group.h"
#include "main/status_panels.h"
#include "main/window_print_job.h"

static void initWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace ostrivel {

namespace {

const QColor kSilver(192, 192, 192);
// The status bar's progress panel, in design pixels; the cancel field lies right of it.
constexpr int kProgressPanelWidth = 580;

bool runSystemPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // No page range, selection or current page: the listing is always printed whole.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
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
    }
    if (!services.printDialog) {
        services.printDialog = runSystemPrintDialog;
    }
}

QGroupBox* groupBox(const QString& name, const QString& title, QWidget* parent, const QRect& at) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setGeometry(at);
    return box;
}

// The desktop's font may be wider than the one the layout was drawn for: a caption that would
// be cut grows its box up to the group's inner edge.
QCheckBox* checkBox(const QString& name, const QString& caption, bool checked, QWidget* parent,
                    const QRect& at) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    QRect placed = at;
    const int room = parent->width() - at.left() - at.left() / 2;
    placed.setWidth(std::max(at.width(), std::min(box->sizeHint().width(), room)));
    box->setGeometry(placed);
    box->setChecked(checked);
    return box;
}

RadioGroup* radioGroup(const QString& name, const QString& title, const QStringList& items,
                       int columns, QWidget* parent, const QRect& at, const DesignScale& scale) {
    auto* group = new RadioGroup(title, items, columns, parent);
    group->setObjectName(name);
    group->setGeometry(at);
    group->layOut(scale);
    group->setItemIndex(0);
    return group;
}

}  // namespace

// The print dialog of the Print command: on a confirm the printer's new settings become the
// next job's.
class WindowPrintDialog {
  public:
    WindowPrintDialog(PrintDialogRunner runner, QPrinter& printer, WindowPrintJob& job,
                      QWidget* parent)
        : runner_(std::move(runner)), printer_(printer), job_(job), parent_(parent) {}

    bool execute() {
        if (!runner_(printer_, parent_)) {
            return false;
        }
        job_.takeSettings(printer_);
        return true;
    }

  private:
    PrintDialogRunner runner_;
    QPrinter& printer_;
    WindowPrintJob& job_;
    QWidget* parent_;
};

TfrmMain::TfrmMain(WindowServices services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), scale_(DesignScale::forDesktop()) {
    initWindowResources();
    fillDefaults(services_);
    separators_ = localeSeparators(QLocale::system());
    // Jobs are drawn into a PDF first; 600 pixels per inch unless the dialog chooses otherwise.
    printer_.setResolution(600);
    job_ = std::make_unique<WindowPrintJob>();
    dialog_ = std::make_unique<WindowPrintDialog>(services_.printDialog, printer_, *job_, this);
    engine_ = std::make_unique<PrintEngine>(*this, *this, job_->device(), *services_.fileSystem);

    setObjectName(QStringLiteral("frmMain"));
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
    createControls(client);
    createMenu();
    setTabOrderChain();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(scale_.toScreen(130), scale_.toScreen(58));

    FormCreate();
    startBrowsing();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::createControls(QWidget* client) {
    createBrowsing(client);
    createSettings(client);
    createFontAndPrint(client);

    Status1 = new StatusPanels(client);
    Status1->setObjectName(QStringLiteral("Status1"));
    Status1->setGeometry(scale_.rect(0, 504, 692, 25));
    Status1->setPanelWidths(scale_.toScreen(kProgressPanelWidth), scale_.toScreen(100));
    connect(Status1, &StatusPanels::pressed, this, &TfrmMain::statusBarPressed);
}

void TfrmMain::createBrowsing(QWidget* client) {
    BrowseSource& source = *services_.browse;
    GroupBox2 = groupBox(QStringLiteral("GroupBox2"), QStringLiteral(" Directories "), client,
                         scale_.rect(12, 16, 253, 273));
    Dir1 = new DirectoryListBox(source, GroupBox2);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(scale_.rect(2, 18, 249, 244));
    connect(Dir1, &DirectoryListBox::changed, this, &TfrmMain::Dir1Change);
    connect(Dir1, &DirectoryListBox::openFailed, this, &TfrmMain::reportError);

    GroupBox3 = groupBox(QStringLiteral("GroupBox3"), QStringLiteral(" Drives "), client,
                         scale_.rect(12, 300, 253, 49));
    Drive1 = new DriveComboBox(GroupBox3);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(scale_.rect(4, 19, 245, 22));

    GroupBox4 = groupBox(QStringLiteral("GroupBox4"), QStringLiteral(" Files to include: "), client,
                         scale_.rect(12, 368, 253, 45));
    txtFilespec = new QLineEdit(QStringLiteral("*.*"), GroupBox4);
    txtFilespec->setObjectName(QStringLiteral("txtFilespec"));
    txtFilespec->setGeometry(scale_.rect(4, 17, 241, 24));

    grpFiles = groupBox(QStringLiteral("grpFiles"), QStringLiteral(" Files in Current Directory "),
                        client, scale_.rect(432, 16, 245, 397));
    File1 = new FileListBox(source, grpFiles);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(scale_.rect(2, 18, 241, 372));
}

void TfrmMain::createSettings(QWidget* client) {
    GroupBox6 =
        groupBox(QStringLiteral("GroupBox6"), QString(), client, scale_.rect(12, 432, 253, 61));
    chkInclSub = checkBox(QStringLiteral("chkInclSub"), QStringLiteral("&Include subdirectories"),
                          true, GroupBox6, scale_.rect(8, 16, 169, 17));
    chkDirOnly =
        checkBox(QStringLiteral("chkDirOnly"), QStringLiteral("List directories &only (no files)"),
                 false, GroupBox6, scale_.rect(8, 36, 201, 17));

    GroupBox1 = groupBox(QStringLiteral("GroupBox1"), QStringLiteral(" File Information "), client,
                         scale_.rect(284, 16, 129, 129));
    chkShortName = checkBox(QStringLiteral("chkShortName"), QStringLiteral("&Short Name"), true,
                            GroupBox1, scale_.rect(8, 24, 109, 17));
    chkLongName = checkBox(QStringLiteral("chkLongName"), QStringLiteral("&Long Name"), true,
                           GroupBox1, scale_.rect(8, 44, 109, 17));
    chkFileSize = checkBox(QStringLiteral("chkFileSize"), QStringLiteral("Si&ze"), true, GroupBox1,
                           scale_.rect(8, 64, 109, 17));
    chkFileDate = checkBox(QStringLiteral("chkFileDate"), QStringLiteral("&Date/Time"), true,
                           GroupBox1, scale_.rect(8, 84, 105, 17));
    chkFIleAttr = checkBox(QStringLiteral("chkFIleAttr"), QStringLiteral("&Attributes"), true,
                           GroupBox1, scale_.rect(8, 104, 105, 17));

    grpSortField = radioGroup(
        QStringLiteral("grpSortField"), QStringLiteral(" Sort By "),
        {QStringLiteral("Short Name"), QStringLiteral("Long Name"), QStringLiteral("Extension"),
         QStringLiteral("Size"), QStringLiteral("Date/Time")},
        1, client, scale_.rect(284, 156, 133, 117), scale_);
    grpSortOrder = radioGroup(QStringLiteral("grpSortOrder"), QStringLiteral(" Sort Order "),
                              {QStringLiteral("Ascending"), QStringLiteral("Descending")}, 1,
                              client, scale_.rect(284, 284, 133, 65), scale_);
    grpColumns = radioGroup(QStringLiteral("grpColumns"), QStringLiteral("Columns"),
                            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}, 3,
                            client, scale_.rect(284, 364, 133, 49), scale_);
    columnsHint_ = new HintController(grpColumns, services_.hints);
}

void TfrmMain::createFontAndPrint(QWidget* client) {
    GroupBox5 = groupBox(QStringLiteral("GroupBox5"), QStringLiteral(" Font "), client,
                         scale_.rect(284, 444, 277, 49));
    cboFont = new QComboBox(GroupBox5);
    cboFont->setObjectName(QStringLiteral("cboFont"));
    cboFont->setGeometry(scale_.rect(4, 17, 213, 24));
    cboFont->setEditable(false);
    cboFontSize = new QComboBox(GroupBox5);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setGeometry(scale_.rect(220, 17, 53, 24));
    cboFontSize->setEditable(false);
    cboFontSize->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                           QStringLiteral("11"), QStringLiteral("12")});

    cmdPrint = new GlyphButton(QStringLiteral("&Print"),
                               QIcon(QStringLiteral(":/ostrivel/printer.svg")), client);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(scale_.rect(600, 428, 77, 65));
    cmdPrint->setGlyphSide(scale_.toScreen(32));
    connect(cmdPrint, &QPushButton::clicked, this, &TfrmMain::printClicked);
}

void TfrmMain::createMenu() {
    File2 = menuBar()->addMenu(QStringLiteral("&File"));
    File2->setObjectName(QStringLiteral("File2"));
    Exit1 = File2->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    connect(Exit1, &QAction::triggered, this, &TfrmMain::Exit1Click);

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Contents1 = Help1->addAction(QStringLiteral("&Contents"));
    Contents1->setObjectName(QStringLiteral("Contents1"));
    connect(Contents1, &QAction::triggered, this, &TfrmMain::Contents1Click);
    N1 = Help1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    About1 = Help1->addAction(QStringLiteral("&About"));
    About1->setObjectName(QStringLiteral("About1"));
    connect(About1, &QAction::triggered, this, &TfrmMain::About1Click);
}

// Tab order of the form's controls, and within each group of its children.
void TfrmMain::setTabOrderChain() {
    const QList<QWidget*> chain = {Dir1,        Drive1,       txtFilespec, chkInclSub,
                                   chkDirOnly,  chkShortName, chkLongName, chkFileSize,
                                   chkFileDate, chkFIleAttr};
    QList<QWidget*> order = chain;
    for (RadioGroup* group : {grpSortField, grpSortOrder}) {
        for (int i = 0; i < group->count(); ++i) {
            order.append(group->button(i));
        }
    }
    order += {cboFont, cboFontSize, cmdPrint, File1};
    for (int i = 0; i < grpColumns->count(); ++i) {
        order.append(grpColumns->button(i));
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TfrmMain::startBrowsing() {
    const QSignalBlocker quiet(Drive1);
    Drive1->setDrives(services_.browse->drives());
    try {
        Dir1->setDirectory(QDir::currentPath());
    } catch (const std::exception&) {
        guarded([this] { Dir1->setDirectory(QStringLiteral("/")); });
    }
    Drive1->setDrive(driveOfDir1());
    connect(Drive1, &QComboBox::currentIndexChanged, this, &TfrmMain::Drive1Change);
    connect(txtFilespec, &QLineEdit::textChanged, this, &TfrmMain::txtFilespecChange);
}

QString TfrmMain::driveOfDir1() const {
    const int index = driveOfDirectory(Drive1->drives(), Dir1->directory());
    return index < 0 ? QString() : Drive1->drives()[static_cast<std::size_t>(index)].mountPoint;
}

void TfrmMain::reportError(const QString& message) {
    showErrorBox(*services_.boxes, this, message);
}

template <typename Handler>
void TfrmMain::guarded(Handler&& handler) {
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

void TfrmMain::FormCreate() {
    cboFontSize->setCurrentIndex(2);
    guarded([this] {
        const QStringList names = sortedFontNames(services_.fonts->families());
        cboFont->clear();
        cboFont->addItems(names);
        cboFont->setCurrentIndex(indexOfArial(names));
    });
}

void TfrmMain::FormActivate() {
    columnsHint_->setHint(QString::fromLatin1(kColumnsHint));
}

void TfrmMain::Drive1Change() {
    const QString previous = driveOfDir1();
    const QString chosen = Drive1->drive();
    if (chosen.isEmpty() || chosen == previous) {
        return;
    }
    try {
        const QString remembered = lastVisited_.value(chosen, chosen);
        try {
            Dir1->setDirectory(remembered);
        } catch (const std::exception&) {
            if (remembered == chosen) {
                throw;
            }
            Dir1->setDirectory(chosen);  // the directory last visited there has gone
        }
    } catch (...) {
        services_.boxes->show(this, MessageBoxes::Kind::Error, QStringLiteral("Ostrivel"),
                              QStringLiteral("Error reading drive ") + chosen);
        Drive1->setDrive(previous);
    }
}

void TfrmMain::Dir1Change() {
    const QString directory = Dir1->directory();
    const QString drive = driveOfDir1();
    if (!drive.isEmpty()) {
        lastVisited_.insert(drive, directory);
    }
    guarded([&] { File1->setDirectory(directory); });
}

void TfrmMain::txtFilespecChange() {
    guarded([this] { File1->setMask(txtFilespec->text()); });
}

// A second Print confirmed from inside a run's message pause must not touch the run in
// progress: it is refused once the dialog has been confirmed.
void TfrmMain::printClicked() {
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
void TfrmMain::statusBarPressed(int x) {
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

void TfrmMain::Exit1Click() {
    QCoreApplication::exit(0);
}

void TfrmMain::Contents1Click() {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new HelpWindow(this);
    }
    helpWindow_->openContents(
        helpFileCandidates(services_.helpFileName, services_.helpDirectories));
}

void TfrmMain::About1Click() {
    if (frmAbout_ != nullptr) {
        frmAbout_->showBox();
    }
}

// --- events -----------------------------------------------------------------------------------

bool TfrmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        FormActivate();
    }
    return QMainWindow::event(event);
}

void TfrmMain::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        separators_ = localeSeparators(QLocale::system());
    }
    QMainWindow::changeEvent(event);
}

// Closing the main window ends the program even while the About box or the help is open; during
// a print run the request takes effect once the run has returned to the message loop.
void TfrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0);
}

// --- ListingSettings --------------------------------------------------------------------------

bool TfrmMain::shortNameOn() const {
    return chkShortName->isChecked();
}
bool TfrmMain::longNameOn() const {
    return chkLongName->isChecked();
}
bool TfrmMain::sizeOn() const {
    return chkFileSize->isChecked();
}
bool TfrmMain::dateOn() const {
    return chkFileDate->isChecked();
}
bool TfrmMain::attributesOn() const {
    return chkFIleAttr->isChecked();
}
SortField TfrmMain::sortField() const {
    static constexpr std::array kFields = {SortField::ShortName, SortField::LongName,
                                           SortField::Extension, SortField::Size,
                                           SortField::DateTime};
    const int index = grpSortField->itemIndex();
    return index >= 0 && index < static_cast<int>(kFields.size())
               ? kFields.at(static_cast<std::size_t>(index))
               : SortField::None;
}
SortOrder TfrmMain::sortOrder() const {
    return grpSortOrder->itemIndex() == 0 ? SortOrder::Ascending : SortOrder::Descending;
}
// No selection prints as the last choice, four columns.
Columns TfrmMain::columns() const {
    switch (grpColumns->itemIndex()) {
        case 0:
            return Columns::One;
        case 1:
            return Columns::Two;
        default:
            return Columns::Four;
    }
}
QString TfrmMain::fontName() const {
    return cboFont->currentIndex() < 0 ? QString() : cboFont->currentText();
}
std::optional<int> TfrmMain::fontSize() const {
    bool ok = false;
    const int points = cboFontSize->currentText().toInt(&ok, 10);
    return ok ? std::optional<int>(points) : std::nullopt;
}
bool TfrmMain::includeSubdirectories() const {
    return chkInclSub->isChecked();
}
bool TfrmMain::directoriesOnly() const {
    return chkDirOnly->isChecked();
}
QString TfrmMain::filePattern() const {
    return txtFilespec->text();
}
QString TfrmMain::directory() const {
    return Dir1->directory();
}

// --- Host -------------------------------------------------------------------------------------

void TfrmMain::processMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfrmMain::setStatusText(int panel, const QString& text) {
    Status1->setPanelText(panel, text);
}

void TfrmMain::refreshStatus() {
    Status1->repaint();
}

QDateTime TfrmMain::now() const {
    return QDateTime::currentDateTime();
}

LocaleSeparators TfrmMain::separators() const {
    return separators_;
}

}  // namespace ostrivel
