#include "engine/painter_page_device.h"

#include "engine/errors.h"

namespace ostrivel {

// A listing shows names exactly as they are, character by character, as a printer's own text
// output did: no ligatures ("fi" stays two letters) and no kerning, so a text's width is the sum
// of its characters'. Scripts that need shaping to be legible still get it. Leaving out the
// optional shaping also makes long listings much faster to lay out.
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
    painter_->setFont(font_);
}

// After a cancel the engine may still draw until its next poll; a closed job ignores that, so
// nothing of it reaches the target.
void PainterPageDevice::newPage() {
    if (!printing()) {
        return;
    }
    if (!device_->newPage()) {
        throw EngineError(QStringLiteral("Cannot start a new page"));
    }
}

void PainterPageDevice::finish() {
    if (!printing()) {
        return;
    }
    const bool written = closePainter();
    if (!written) {
        target_.discard();
        throw EngineError(QStringLiteral("The print job could not be written"));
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

void PainterPageDevice::drawText(int x, int y, const QString& text) {
    if (!printing() || text.isEmpty()) {
        return;
    }
    painter_->drawText(x, y + metrics().ascent(), text);
}

int PainterPageDevice::textWidth(const QString& text) {
    return text.isEmpty() ? 0 : metrics().horizontalAdvance(text);
}

int PainterPageDevice::textHeight(const QString& text) {
    return text.isEmpty() ? 0 : metrics().height();
}

}  // namespace ostrivel
