// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <memory>
#include <optional>

#include "engine/layout/page_device.h"

namespace ostrivel::testing {

// Where a PainterPageDevice draws a job. The target owns the paint device and decides what
// happens to the finished job (hand it to a printer queue, move it to a file, or drop it).
class PaintTarget {
  public:
    virtual ~PaintTarget() = default;
    // Opens the job's paint device with its page layout and resolution set. Throws
    // EngineError("Printer selected is not valid") when it cannot.
    virtual QPagedPaintDevice* open() = 0;
    // Called once the painter has ended: hands the finished job over. Throws EngineError with the
    // system's reason when that fails; the job is then gone, never half delivered.
    virtual void finish() = 0;
    // Called once the painter has ended: discards the job, leaving nothing behind.
    virtual void discard() noexcept = 0;
    // Why the paint device stopped taking pages (a full disk), in the system's words; empty when
    // it did not or the target cannot tell.
    virtual QString writeError() const { return {}; }
};

// The reference page device: Qt's QPainter on any paged paint device (Qt's PDF writer, a
// printer). Metrics come from the paint device, so widths and heights are those Qt's own
// printing would give; the position and metrics tests compare the listing's PDF writer with it,
// and the print bench times it as a candidate. The font (face, size, style) persists from one
// job to the next. Between an abort() and the next begin() drawing and page changes are ignored,
// so nothing drawn after a cancel reaches the target. The painter always ends before the target
// is told to finish or discard.
class PainterPageDevice : public PageDevice {
  public:
    explicit PainterPageDevice(PaintTarget& target);
    ~PainterPageDevice() override;

    void begin() override;
    void newPage() override;
    void finish() override;
    void abort() override;
    bool printing() const override;
    int pixelsX() const override;
    int pixelsY() const override;
    int printableWidth() const override;
    int printableHeight() const override;
    void setFontName(const QString& name) override;
    void setFontSize(int points) override;
    void setBold(bool bold) override;
    // The paint target names its own document; Qt's writer keeps no outline.
    void setDocumentTitle(const QString&) override {}
    void markDirectory(const QString&, int) override {}
    void drawText(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

  private:
    void fontChanged();
    const QFontMetrics& metrics();
    const QFontMetrics& metricsFor(const QString& text);
    // One paragraph at its baseline, shaped where its script needs it.
    void drawPiece(int x, int baseline, const QString& text);
    bool closePainter();

    PaintTarget& target_;
    QPagedPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    QFont font_;
    std::optional<QFontMetrics> metrics_;
    std::optional<QFontMetrics> shapingMetrics_;  // for the texts that need shaping
};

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

}  // namespace ostrivel::testing
