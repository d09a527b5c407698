// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QPageSize;
class QPdfDocument;
class QPdfView;
class QSpinBox;

namespace ostrivel {

class FinishedJob;
class MessageBoxes;

// Asks where to save the previewed listing as a PDF, starting from `suggested`; empty when the
// user declines.
using SaveNameChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
// The desktop's file dialog.
QString chooseSaveNameWithDialog(QWidget* parent, const QString& suggested);

// The preview's size on a screen whose room for windows is `available`: the size it had when
// it was last closed this session (`last`), else 900 x 1000, never more than the room less the
// window manager's frame, so its status bar is always in sight.
QSize previewSize(const QRect& available, const QSize& last);

// The paper of the system locale: Letter where the locale measures in US units or is Canada's,
// A4 elsewhere.
QPageSize localePaper();

// The print preview: a finished job's PDF shown page by page, rendered only as it comes into
// view, so a listing of thousands of pages opens at once and takes the memory of the pages in
// sight. Print hands that same PDF to the printer or file it was laid out for, Save as PDF puts
// a copy under a name of the user's choosing; neither runs the listing again. The window owns
// the job, whose temporary file goes when it closes.
class PreviewWindow : public QMainWindow {
    Q_OBJECT

  public:
    PreviewWindow(std::unique_ptr<FinishedJob> job, MessageBoxes& boxes, SaveNameChooser chooser,
                  QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const FinishedJob& job() const { return *job_; }
    QPdfDocument& document() { return *document_; }
    QPdfView& view() { return *view_; }
    int pageCount() const;
    // The page in view, counted from 0.
    int currentPage() const;
    void goToPage(int page);
    QAction* printAction() const { return printAction_; }
    QAction* saveAction() const { return saveAction_; }
    // Where Print sends the listing, as the user knows it.
    QString destinationName() const;

    void zoomBy(double factor);

    // Sizes and places the window within `available`, as previewSize says.
    void fitTo(const QRect& available, const QSize& last);
    // Print cannot be used (no printer): it is disabled and the status bar says `why`.
    void setPrintUnavailable(const QString& why);

  signals:
    // The window is closing at `size`, for the next preview of the session.
    void closing(QSize size);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildToolBar();
    void printListing();
    void saveListing();
    void showPage(int page);
    void reportError(const QString& message);

    std::unique_ptr<FinishedJob> job_;
    MessageBoxes& boxes_;
    SaveNameChooser chooser_;
    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageTotal_ = nullptr;
    QAction* printAction_ = nullptr;
    QAction* saveAction_ = nullptr;
};

}  // namespace ostrivel
