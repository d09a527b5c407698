// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/printing/preview_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include "engine/common/errors.h"
#include "engine/text/path_text.h"
#include "print/finished_job.h"
#include "widgets/message_boxes.h"
#include "window/printing/off_thread_call.h"

namespace ostrivel {

namespace {

// Shows a finished print job's PDF in a window of its own, from which it can be printed or saved.
// The constructor loads the document from the job's file, then builds the toolbar from its page
// count. Page changes run both ways: toolbar and page box call goToPage, and the view's navigator
// reports back through showPage, which updates the box. Print and Save both hand the job over
// through callOffThread, then tell the result in the status bar or an error box.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;

QString pagesText(int pages) {
    return QCoreApplication::translate("ostrivel::PreviewWindow", "%Ln page(s)", nullptr, pages);
}

}  // namespace

// Returns an empty name when the dialog is cancelled, which saveListing takes as a wish to stop.
QString chooseSaveNameWithDialog(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ostrivel::PreviewWindow", "Save as PDF"), suggested,
        QCoreApplication::translate("ostrivel::PreviewWindow", "PDF files (*.pdf)"));
}

PreviewWindow::PreviewWindow(std::unique_ptr<FinishedJob> job, MessageBoxes& boxes,
                             SaveNameChooser chooser, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      job_(std::move(job)),
      boxes_(boxes),
      chooser_(std::move(chooser)) {
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Print Preview — Ostrivel"));
    // Closing deletes the window, and the job it owns with it, so whoever keeps a pointer to the
    // preview needs one that notices, such as a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    document_ = new QPdfDocument(this);
    view_ = new QPdfView(this);
    view_->setObjectName(QStringLiteral("previewView"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setPageSpacing(12);
    view_->setDocument(document_);
    setCentralWidget(view_);

    // Loading comes before buildToolBar, which reads the page count for the page box's range and
    // the total beside it. A failed load still opens the window, with the reason in the status
    // bar.
    const bool loaded = document_->load(job_->readableName()) == QPdfDocument::Error::None;
    buildToolBar();
    statusBar()->showMessage(loaded ? pagesText(pageCount())
                                    : tr("The listing's PDF cannot be read"));
    // Connected only once the toolbar exists, because showPage writes to the page box.
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            &PreviewWindow::showPage);
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        fitTo(primary->availableGeometry(), {});
    }
}

// The last size, or 900 by 1000 when there is none, cut down to the room left inside the frame.
// With 1366 by 768 available the room is 1350 by 720, so the default becomes 900 by 720. The room
// never counts as less than 200 either way, however small the screen.
QSize previewSize(const QRect& available, const QSize& last) {
    // Room for the frame and title bar the window manager adds around the window.
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 48;
    const QSize wanted = last.isValid() ? last : QSize(900, 1000);
    const QSize room(std::max(200, available.width() - kFrameWidth),
                     std::max(200, available.height() - kFrameHeight));
    return wanted.boundedTo(room);
}

QPageSize localePaper() {
    const QLocale locale = QLocale::system();
    // Canada is tested by territory because it uses Letter paper although its measurement system
    // is metric.
    const bool letter = locale.measurementSystem() == QLocale::ImperialUSSystem ||
                        locale.territory() == QLocale::Canada;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

// The size is read back after resize, since the window's minimum size may have kept it larger than
// asked. For 900 by 720 in a 1366 by 768 area at the origin, the window goes to x 233, y 24.
void PreviewWindow::fitTo(const QRect& available, const QSize& last) {
    resize(previewSize(available, last));
    // Centred in the room, the frame's title bar below its top.
    const QSize size = this->size();
    move(available.left() + (available.width() - size.width()) / 2,
         available.top() + std::max(0, (available.height() - size.height()) / 2));
}

// Disabling the action turns off its shortcut as well; Save as PDF stays usable.
void PreviewWindow::setPrintUnavailable(const QString& why) {
    printAction_->setEnabled(false);
    printAction_->setToolTip(why);
    // Both texts go into one arg call, so a percent sign followed by a digit in the reason is not
    // taken for a placeholder.
    statusBar()->showMessage(tr("%1; %2", "the page count, then why Print is unavailable")
                                 .arg(pagesText(pageCount()), why));
}

void PreviewWindow::closeEvent(QCloseEvent* event) {
    // Sent while the window still has its final size, as it is deleted after closing.
    emit closing(size());
    QMainWindow::closeEvent(event);
}

PreviewWindow::~PreviewWindow() {
    // QtPdf 6.4's renderer stops its thread when it is destroyed but never deletes it; going back
    // to rendering on this thread deletes it, so no preview leaves a thread object behind.
    if (auto* renderer = view_->findChild<QPdfPageRenderer*>()) {
        renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
    }
    // The view lets go of the document before the job's file goes.
    view_->setDocument(nullptr);
    // The document is a child object, deleted by the base class only after job_ is destroyed, so
    // it has to release the file here.
    document_->close();
}

int PreviewWindow::pageCount() const {
    return document_->pageCount();
}

int PreviewWindow::currentPage() const {
    return view_->pageNavigator()->currentPage();
}

// Pages count from 0 here. A page outside the document is ignored, so Previous on the first page
// and Next on the last do nothing.
void PreviewWindow::goToPage(int page) {
    if (page >= 0 && page < pageCount()) {
        view_->pageNavigator()->jump(page, QPointF(), view_->zoomFactor());
    }
}

void PreviewWindow::zoomBy(double factor) {
    // Starting from 1.0, nine steps in give about 7.45; the tenth would give 9.31 and is held at
    // 8.
    const double zoom = std::clamp(view_->zoomFactor() * factor, kMinZoom, kMaxZoom);
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(zoom);
}

QString PreviewWindow::destinationName() const {
    const PrintJobOptions& options = job_->options();
    switch (options.destination) {
        case JobDestination::File:
            return displayPath(QFileInfo(options.fileName).fileName());
        case JobDestination::Queue:
            return options.queue;
        case JobDestination::DefaultQueue:
            break;
    }
    return tr("the default printer");
}

void PreviewWindow::buildToolBar() {
    QToolBar* bar = addToolBar(tr("Preview"));
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    printAction_ = bar->addAction(tr("&Print"), this, &PreviewWindow::printListing);
    printAction_->setShortcut(QKeySequence::Print);
    printAction_->setToolTip(tr("Print to %1 (Ctrl+P)").arg(destinationName()));
    saveAction_ = bar->addAction(tr("&Save as PDF…"), this, &PreviewWindow::saveListing);
    saveAction_->setShortcut(QKeySequence::Save);
    bar->addSeparator();

    QAction* previous =
        bar->addAction(tr("Previous"), this, [this] { goToPage(currentPage() - 1); });
    previous->setToolTip(tr("Previous page"));
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("pageBox"));
    pageBox_->setAccessibleName(tr("Page"));
    // An unreadable or empty document still gets the valid range 1 to 1; goToPage then ignores the
    // box.
    pageBox_->setRange(1, std::max(1, pageCount()));
    // Without this, typing 12 would jump to page 1 on the way; the value now counts on Enter or
    // when the box loses focus.
    pageBox_->setKeyboardTracking(false);
    bar->addWidget(pageBox_);
    pageTotal_ = new QLabel(
        u' ' + tr("of %1", "after the page box").arg(QLocale().toString(pageCount())) + u' ', bar);
    bar->addWidget(pageTotal_);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { goToPage(page - 1); });
    QAction* next = bar->addAction(tr("Next"), this, [this] { goToPage(currentPage() + 1); });
    next->setToolTip(tr("Next page"));
    bar->addSeparator();

    QAction* zoomOut = bar->addAction(tr("Zoom Out"), this, [this] { zoomBy(1 / kZoomStep); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QAction* zoomIn = bar->addAction(tr("Zoom In"), this, [this] { zoomBy(kZoomStep); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    bar->addAction(tr("Fit Width"), this,
                   [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    bar->addAction(tr("Whole Page"), this,
                   [this] { view_->setZoomMode(QPdfView::ZoomMode::FitInView); });
    bar->addSeparator();
    QAction* close = bar->addAction(tr("Close"), this, &QWidget::close);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
}

void PreviewWindow::showPage(int page) {
    // Otherwise setValue would emit valueChanged and goToPage would jump to the start of the page
    // the user is just scrolling through.
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(page + 1);
}

void PreviewWindow::printListing() {
    try {
        // The printing system may be slow to answer; the window keeps answering meanwhile.
        callOffThread([this] { job_->deliver(); });
    } catch (const EngineError& error) {
        reportError(error.message());
        return;
    }
    const bool toFile = job_->options().destination == JobDestination::File;
    statusBar()->showMessage(
        toFile ? tr("Printed %Ln page(s) to %1", nullptr, pageCount()).arg(destinationName())
               : tr("Sent %Ln page(s) to %1", nullptr, pageCount()).arg(destinationName()));
}

void PreviewWindow::saveListing() {
    const PrintJobOptions& options = job_->options();
    // A job already bound for a file suggests that file; one bound for a printer suggests
    // listing.pdf in the home folder.
    const QString suggested = options.destination == JobDestination::File
                                  ? options.fileName
                                  : QDir::home().filePath(QStringLiteral("listing.pdf"));
    const QString name = chooser_(this, suggested);
    if (name.isEmpty()) {
        return;
    }
    // Changes go into a copy, so choosing a file here does not redirect a later Print.
    PrintJobOptions toFile = options;
    toFile.destination = JobDestination::File;
    toFile.fileName = name;
    try {
        // Capturing the local by reference works because callOffThread returns only after the work
        // has ended.
        callOffThread([this, &toFile] { job_->deliver(toFile); });
    } catch (const EngineError& error) {
        reportError(error.message());
        return;
    }
    statusBar()->showMessage(tr("Saved %Ln page(s) to %1", nullptr, pageCount())
                                 .arg(displayPath(QFileInfo(name).fileName())));
}

void PreviewWindow::reportError(const QString& message) {
    showErrorBox(boxes_, this, message);
}

}  // namespace ostrivel
