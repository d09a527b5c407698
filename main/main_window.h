#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <QStringList>
#include <functional>
#include <memory>

#include "about/about_box.h"
#include "about/design_scale.h"
#include "engine/directory_enumeration.h"
#include "engine/host.h"
#include "engine/listing_settings.h"
#include "engine/print_engine.h"
#include "main/browse_source.h"
#include "main/font_source.h"
#include "main/help_window.h"
#include "main/hint_controller.h"
#include "main/message_boxes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;

namespace ostrivel {

class DirectoryListBox;
class DriveComboBox;
class FileListBox;
class GlyphButton;
class RadioGroup;
class StatusPanels;
class WindowPrintDialog;
class WindowPrintJob;

// Runs the print dialog on the program's printer; true when the user confirms.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;

// What the window reads and shows through, each replaceable by a test. Empty members get the
// real thing.
struct WindowServices {
    std::unique_ptr<BrowseSource> browse;
    std::unique_ptr<FontSource> fonts;
    std::unique_ptr<MessageBoxes> boxes;
    std::unique_ptr<FileSystem> fileSystem;
    PrintDialogRunner printDialog;
    // The help file's name and the data folders it is looked for in after the program's own.
    QString helpFileName = QStringLiteral("ostrivel.html");
    QStringList helpDirectories;
    HintTiming hints;
};

// The main window: the browsing controls, the settings the engine reads live, the Print button,
// the status bar and the menu. It is the engine's settings and host, so a change made during a
// run's message pause reaches the engine at its next read.
class TfrmMain : public QMainWindow, public ListingSettings, public Host {
    Q_OBJECT

  public:
    explicit TfrmMain(WindowServices services = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The About box that Help, About shows; created by the start-up after this window.
    void setAboutBox(TfrmAbout* about) { frmAbout_ = about; }

    // ListingSettings, read from the controls at each call.
    bool shortNameOn() const override;
    bool longNameOn() const override;
    bool sizeOn() const override;
    bool dateOn() const override;
    bool attributesOn() const override;
    SortField sortField() const override;
    SortOrder sortOrder() const override;
    Columns columns() const override;
    QString fontName() const override;
    std::optional<int> fontSize() const override;
    bool includeSubdirectories() const override;
    bool directoriesOnly() const override;
    QString filePattern() const override;
    QString directory() const override;

    // Host.
    void processMessages() override;
    void setStatusText(int panel, const QString& text) override;
    void refreshStatus() override;
    QDateTime now() const override;
    LocaleSeparators separators() const override;

    QPrinter& printer() { return printer_; }
    PrintEngine& engine() { return *engine_; }
    const DesignScale& scale() const { return scale_; }
    HintController& columnsHint() { return *columnsHint_; }
    HelpWindow* helpWindow() const { return helpWindow_; }

    // The controls, named as the engine and the handlers know them.
    StatusPanels* Status1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* chkShortName = nullptr;
    QCheckBox* chkLongName = nullptr;
    QCheckBox* chkFileSize = nullptr;
    QCheckBox* chkFileDate = nullptr;
    QCheckBox* chkFIleAttr = nullptr;
    RadioGroup* grpSortField = nullptr;
    RadioGroup* grpSortOrder = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    DirectoryListBox* Dir1 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    DriveComboBox* Drive1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* txtFilespec = nullptr;
    QGroupBox* grpFiles = nullptr;
    FileListBox* File1 = nullptr;
    GlyphButton* cmdPrint = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QComboBox* cboFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QCheckBox* chkInclSub = nullptr;
    QCheckBox* chkDirOnly = nullptr;
    QMenu* File2 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* N1 = nullptr;
    QAction* About1 = nullptr;
    RadioGroup* grpColumns = nullptr;

  public slots:
    // Runs the print dialog, then the print run.
    void printClicked();
    // A press on the status bar at x screen pixels from its left edge.
    void statusBarPressed(int x);
    void FormCreate();
    void FormActivate();
    void Drive1Change();
    void Dir1Change();
    void txtFilespecChange();
    void Exit1Click();
    void Contents1Click();
    void About1Click();

  protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls(QWidget* client);
    void createBrowsing(QWidget* client);
    void createSettings(QWidget* client);
    void createFontAndPrint(QWidget* client);
    void createMenu();
    void setTabOrderChain();
    void startBrowsing();
    QString driveOfDir1() const;
    void reportError(const QString& message);
    // Runs a handler so that no exception leaves it: an error is shown in the error box and the
    // window goes on working.
    template <typename Handler>
    void guarded(Handler&& handler);

    WindowServices services_;
    DesignScale scale_;
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<WindowPrintJob> job_;
    std::unique_ptr<WindowPrintDialog> dialog_;
    std::unique_ptr<PrintEngine> engine_;
    HintController* columnsHint_ = nullptr;
    QPointer<HelpWindow> helpWindow_;
    QPointer<TfrmAbout> frmAbout_;
    LocaleSeparators separators_;
    // The directory last visited on each drive during this program run.
    QHash<QString, QString> lastVisited_;
};

// The hint of the Columns group, a carriage return between its two lines.
inline const char* const kColumnsHint =
    "See online help for information\rabout restrictions on columns.";

}  // namespace ostrivel
