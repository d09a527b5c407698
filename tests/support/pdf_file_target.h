#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QString>
#include <memory>

#include "engine/painter_page_device.h"

namespace ostrivel::testing {

// Creates the process's QGuiApplication (fonts need one; offscreen unless QT_QPA_PLATFORM says
// otherwise) unless there already is one. It is left alive until the process ends.
void ensureGuiApplication();

// A paint target that writes the job as a PDF file at a fixed resolution on a Letter page held
// upright with the given margins (in points), or on a page layout of the test's choosing, and
// counts what the device asked of it. finish() keeps the file; discard() deletes it.
class PdfFileTarget : public PaintTarget {
  public:
    PdfFileTarget(QString path, int pixelsPerInch, QMarginsF marginsInPoints = {},
                  QPageSize::PageSizeId sheet = QPageSize::Letter);
    ~PdfFileTarget() override;

    QPagedPaintDevice* open() override;
    void finish() override;
    void discard() noexcept override;

    const QString& path() const { return path_; }
    int resolution;  // takes effect at the next open(), as does the layout
    QPageLayout layout;
    bool failOpen = false;  // open() throws "Printer selected is not valid"
    int opened = 0;
    int finished = 0;
    int discarded = 0;

  private:
    QString path_;
    std::unique_ptr<QPdfWriter> writer_;
};

// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct PdfWord {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The words of a PDF as poppler reads them; empty when pdftotext fails.
std::vector<PdfWord> pdfWords(const QString& path);

}  // namespace ostrivel::testing
