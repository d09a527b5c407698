// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/painter_page_device.h"

#include <QFile>
#include <utility>

#include "engine/common/errors.h"
#include "engine/text/text_scripts.h"

namespace ostrivel::testing {

namespace {

// The message with the target's reason, when it has one.
QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
}

// `font` with the full shaping that its no-shaping style strategy leaves out.
QFont shapingFont(const QFont& font) {
    QFont shaping = font;
    shaping.setStyleStrategy(QFont::PreferDefault);
    return shaping;
}

}  // namespace

// A listing shows names exactly as they are, character by character, as a printer's own text
// output did: no ligatures ("fi" stays two letters) and no kerning, so a text's width is the sum
// of its characters'. Texts in scripts that need shaping to be legible (needsShaping: Arabic
// letters join, marks sit on their letters) are shaped in full. Leaving out the optional shaping
// also makes long listings much faster to lay out.
PainterPageDevice::PainterPageDevice(PaintTarget& target) : target_(target) {
    font_.setKerning(false);
    font_.setStyleStrategy(QFont::PreferNoShaping);
}

PainterPageDevice::~PainterPageDevice() {
    if (printing()) {
        try {
            abort();
        } catch (...) {
            // A destructor never throws; the job is gone either way.
        }
    }
}

void PainterPageDevice::begin() {
    if (printing()) {
        throw EngineError(QString::fromLatin1(kPrintingInProgress));
    }
    QPagedPaintDevice* device = target_.open();
    auto painter = std::make_unique<QPainter>();
    if (device == nullptr || !painter->begin(device)) {
        target_.discard();
        throw EngineError(QString::fromLatin1(kPrinterNotValid));
    }
    device_ = device;
    painter_ = std::move(painter);
    // Metrics depend on the device's resolution, so a new job measures anew.
    metrics_.reset();
    shapingMetrics_.reset();
    painter_->setFont(font_);
    // Every text is a left-to-right paragraph of its own, whatever the desktop's direction: a
    // name in a right-to-left script reads as it should within itself but moves nothing else.
    painter_->setLayoutDirection(Qt::LeftToRight);
}

// After a cancel the engine may still draw until its next poll; a closed job ignores that, so
// nothing of it reaches the target.
void PainterPageDevice::newPage() {
    if (!printing()) {
        return;
    }
    if (!device_->newPage()) {
        throw EngineError(
            withReason(QStringLiteral("Cannot start a new page"), target_.writeError()));
    }
}

void PainterPageDevice::finish() {
    if (!printing()) {
        return;
    }
    const bool written = closePainter();
    if (!written) {
        const QString reason = target_.writeError();
        target_.discard();
        throw EngineError(withReason(QStringLiteral("The print job could not be written"), reason));
    }
    target_.finish();
}

void PainterPageDevice::abort() {
    if (!printing()) {
        return;
    }
    closePainter();
    target_.discard();
}

// Ends the painter and forgets the job's device; true when the painter wrote everything.
bool PainterPageDevice::closePainter() {
    const bool written = painter_->end();
    painter_.reset();
    device_ = nullptr;
    metrics_.reset();
    shapingMetrics_.reset();
    return written;
}

bool PainterPageDevice::printing() const {
    return painter_ != nullptr;
}

int PainterPageDevice::pixelsX() const {
    return device_ != nullptr ? device_->logicalDpiX() : 0;
}

int PainterPageDevice::pixelsY() const {
    return device_ != nullptr ? device_->logicalDpiY() : 0;
}

// A paged device's size is its page layout's paint rectangle: the sheet in its orientation less
// the margins, in device pixels at the job's resolution.
int PainterPageDevice::printableWidth() const {
    return device_ != nullptr ? device_->width() : 0;
}

int PainterPageDevice::printableHeight() const {
    return device_ != nullptr ? device_->height() : 0;
}

void PainterPageDevice::setFontName(const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    font_.setFamily(name);
    fontChanged();
}

void PainterPageDevice::setFontSize(int points) {
    if (points <= 0) {
        return;  // Qt refuses such sizes; the font keeps the size it has
    }
    font_.setPointSize(points);
    fontChanged();
}

void PainterPageDevice::setBold(bool bold) {
    if (font_.bold() == bold) {
        return;
    }
    font_.setBold(bold);
    fontChanged();
}

void PainterPageDevice::fontChanged() {
    metrics_.reset();
    shapingMetrics_.reset();
    if (painter_) {
        painter_->setFont(font_);
    }
}

// Made once per font change and job: a listing asks for widths and ascents at every row.
const QFontMetrics& PainterPageDevice::metrics() {
    if (!metrics_) {
        metrics_.emplace(font_, device_);
    }
    return *metrics_;
}

const QFontMetrics& PainterPageDevice::metricsFor(const QString& text) {
    if (!needsShaping(text)) {
        return metrics();
    }
    if (!shapingMetrics_) {
        shapingMetrics_.emplace(shapingFont(font_), device_);
    }
    return *shapingMetrics_;
}

// A path that holds a right-to-left name is laid out name by name, each piece a paragraph of its
// own: the plain bidirectional rules would join two such names, with the digits and the slash
// between them, into one right-to-left run and swap their places.
void PainterPageDevice::drawText(int x, int y, const QString& text) {
    if (!printing() || text.isEmpty()) {
        return;
    }
    const int baseline = y + metrics().ascent();
    if (!isPathWithRightToLeft(text)) {
        drawPiece(x, baseline, text);
        return;
    }
    for (const QStringView piece : piecesBetweenSlashes(text)) {
        const QString pieceText = piece.toString();
        drawPiece(x, baseline, pieceText);
        x += metricsFor(pieceText).horizontalAdvance(pieceText);
    }
}

void PainterPageDevice::drawPiece(int x, int baseline, const QString& text) {
    if (needsShaping(text)) {
        painter_->setFont(shapingFont(font_));
        painter_->drawText(x, baseline, text);
        painter_->setFont(font_);
    } else {
        painter_->drawText(x, baseline, text);
    }
}

int PainterPageDevice::textWidth(const QString& text) {
    if (text.isEmpty()) {
        return 0;
    }
    if (!isPathWithRightToLeft(text)) {
        return metricsFor(text).horizontalAdvance(text);
    }
    int width = 0;
    for (const QStringView piece : piecesBetweenSlashes(text)) {
        const QString pieceText = piece.toString();
        width += metricsFor(pieceText).horizontalAdvance(pieceText);
    }
    return width;
}

int PainterPageDevice::textHeight(const QString& text) {
    return text.isEmpty() ? 0 : metrics().height();
}

PdfFileTarget::PdfFileTarget(QString path, int pixelsPerInch, QMarginsF marginsInPoints,
                             QPageSize::PageSizeId sheet)
    : resolution(pixelsPerInch),
      layout(QPageSize(sheet), QPageLayout::Portrait, marginsInPoints, QPageLayout::Point),
      path_(std::move(path)) {}

PdfFileTarget::~PdfFileTarget() {
    writer_.reset();
}

QPagedPaintDevice* PdfFileTarget::open() {
    if (failOpen) {
        throw EngineError(QString::fromLatin1(kPrinterNotValid));
    }
    ++opened;
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(resolution);
    writer_->setPageLayout(layout);
    return writer_.get();
}

void PdfFileTarget::finish() {
    ++finished;
    writer_.reset();
}

void PdfFileTarget::discard() noexcept {
    ++discarded;
    writer_.reset();
    QFile::remove(path_);
}

}  // namespace ostrivel::testing
