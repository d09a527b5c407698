// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_page_device.h"

#include <QCoreApplication>
#include <QRect>
#include <cmath>

#include "engine/common/errors.h"
#include "engine/text/text_scripts.h"

namespace ostrivel {

namespace {

// The message with the target's reason, when it has one.
QString withReason(const QString& message, const QString& reason) {
    return reason.isEmpty() ? message : message + QStringLiteral(": ") + reason;
}

// A directory's outline level: one below the nearest marked directory that holds it. Every open
// directory is a prefix of the newest, so only that path and their lengths are held.
int nestInto(MarkedDirectories& open, const QString& path) {
    while (!open.lengths.empty()) {
        const QStringView above = QStringView(open.newest).left(open.lengths.back());
        const bool inside = path.size() > above.size() && path.startsWith(above) &&
                            (above.endsWith(u'/') || path.at(above.size()) == u'/');
        if (inside) {
            break;
        }
        open.lengths.pop_back();
    }
    open.lengths.push_back(path.size());
    open.newest = path;
    return static_cast<int>(open.lengths.size()) - 1;
}

}  // namespace

PdfPageDevice::PdfPageDevice(JobFile& target, int compressionLevel)
    : target_(target), compressionLevel_(compressionLevel) {}

PdfPageDevice::~PdfPageDevice() {
    if (printing()) {
        abort();
    }
}

void PdfPageDevice::begin() {
    if (printing()) {
        throw EngineError(engineText(kPrintingInProgress));
    }
    job_ = target_.open();
    if (job_.device == nullptr || job_.resolution <= 0) {
        target_.discard();
        throw EngineError(engineText(kPrinterNotValid));
    }
    lastResolution_ = job_.resolution;
    // Each job embeds the glyphs it draws, so it starts with faces of its own.
    dropStyles();
    library_ = std::make_unique<pdf::FontLibrary>();
    pdf::DocumentSetup setup;
    setup.pageLayout = job_.pageLayout;
    setup.resolution = job_.resolution;
    setup.title = title_;
    setup.creator = QStringLiteral("Ostrivel " OSTRIVEL_VERSION);
    setup.compressionLevel = compressionLevel_;
    setup.clock = clock_;
    document_ = std::make_unique<pdf::PdfDocument>(*job_.device, std::move(setup));
    document_->beginPage();
    directories_ = {};
    missing_.clear();
}

// After a cancel the engine may still draw until its next poll; a closed job ignores that.
void PdfPageDevice::newPage() {
    if (!printing()) {
        return;
    }
    // A file that stopped taking pages (a full disk) ends the job at the next page.
    if (document_->failed()) {
        throw EngineError(withReason(
            QCoreApplication::translate("ostrivel::PdfPageDevice", "Cannot start a new page"),
            writeFailure()));
    }
    document_->beginPage();
}

// The reason, after the file or folder that could not be written, where the target names it.
QString PdfPageDevice::writeFailure() const {
    QString reason = document_ ? document_->errorString() : QString();
    if (reason.isEmpty()) {
        reason = target_.writeError();
    }
    const QString place = target_.writePlace();
    return place.isEmpty() || reason.isEmpty() ? reason : place + QStringLiteral(": ") + reason;
}

void PdfPageDevice::finish() {
    if (!printing()) {
        return;
    }
    const bool written = document_->finish();
    const QString reason = written ? QString() : writeFailure();
    closeJob();
    if (!written) {
        target_.discard();
        throw EngineError(
            withReason(QCoreApplication::translate("ostrivel::PdfPageDevice",
                                                   "The print job could not be written"),
                       reason));
    }
    target_.finish();
}

void PdfPageDevice::abort() {
    if (!printing()) {
        return;
    }
    closeJob();
    target_.discard();
}

void PdfPageDevice::closeJob() {
    document_.reset();
    dropStyles();
    library_.reset();
    job_ = {};
}

// The texts laid out lately refer to the faces of the styles, and a new style may take the
// place of an old one.
void PdfPageDevice::dropStyles() {
    styles_[0].reset();
    styles_[1].reset();
    for (LaidOut& text : recent_) {
        text.fonts = nullptr;
    }
}

const pdf::TextLine& PdfPageDevice::laidOut(const QString& text, pdf::FontChoice& choice,
                                            int size) {
    if (text.size() > kLongestKept) {
        layout_.layout(text, choice, size, line_);
        return line_;
    }
    for (const LaidOut& known : recent_) {
        if (known.fonts == &choice && known.pixelSize == size && known.text == text) {
            return known.line;
        }
    }
    LaidOut& slot = recent_[nextRecent_];
    nextRecent_ = (nextRecent_ + 1) % recent_.size();
    slot.text = text;
    slot.fonts = &choice;
    slot.pixelSize = size;
    layout_.layout(text, choice, size, slot.line);
    return slot.line;
}

bool PdfPageDevice::printing() const {
    return document_ != nullptr;
}

int PdfPageDevice::pixelsX() const {
    return printing() ? job_.resolution : 0;
}

int PdfPageDevice::pixelsY() const {
    return pixelsX();
}

// The page layout's paint rectangle, as Qt's paged devices give their size: the sheet in its
// orientation less the margins, in device pixels at the job's resolution.
int PdfPageDevice::printableWidth() const {
    return printing() ? job_.pageLayout.paintRectPixels(job_.resolution).width() : 0;
}

int PdfPageDevice::printableHeight() const {
    return printing() ? job_.pageLayout.paintRectPixels(job_.resolution).height() : 0;
}

void PdfPageDevice::setFontName(const QString& name) {
    if (name.isEmpty() || name == family_) {
        return;
    }
    family_ = name;
    dropStyles();
}

void PdfPageDevice::setFontSize(int points) {
    if (points > 0) {
        points_ = points;
    }
}

void PdfPageDevice::setBold(bool bold) {
    bold_ = bold;
}

void PdfPageDevice::setDocumentTitle(const QString& title) {
    title_ = title;
}

void PdfPageDevice::markDirectory(const QString& path, int y) {
    if (printing()) {
        document_->addBookmark(path, nestInto(directories_, path), y);
    }
}

int PdfPageDevice::resolution() const {
    return printing() ? job_.resolution : lastResolution_;
}

// Qt's font size at a resolution: the point size in pixels to a hundredth, then whole pixels
// for the font engine.
int PdfPageDevice::pixelSize() const {
    if (pixelSizeFor_[0] != points_ || pixelSizeFor_[1] != resolution()) {
        const double pixels =
            std::floor((points_ * static_cast<double>(resolution()) * 100 + 50) / 72) / 100;
        pixelSize_ = static_cast<int>(std::lround(pixels));
        pixelSizeFor_[0] = points_;
        pixelSizeFor_[1] = resolution();
    }
    return pixelSize_;
}

pdf::FontChoice& PdfPageDevice::fonts() {
    if (!library_) {
        library_ = std::make_unique<pdf::FontLibrary>();
    }
    std::unique_ptr<pdf::FontChoice>& style = styles_[bold_ ? 1 : 0];
    if (!style) {
        style = std::make_unique<pdf::FontChoice>(*library_, family_, bold_);
    }
    return *style;
}

void PdfPageDevice::drawText(int x, int y, const QString& text) {
    if (!printing() || text.isEmpty()) {
        return;
    }
    pdf::FontChoice& choice = fonts();
    if (choice.primary() == nullptr) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::PdfPageDevice", "No font can be found for '%1'")
                .arg(family_));
    }
    const int size = pixelSize();
    choice.primary()->setPixelSize(size);
    const int baseline = y + choice.primary()->ascent();
    // As the QPainter device: a path with a right-to-left name goes name by name, each piece a
    // paragraph of its own placed at the whole pixels the pieces before it took.
    if (!isPathWithRightToLeft(text)) {
        const pdf::TextLine& line = laidOut(text, choice, size);
        missing_.note(text, line.missing);
        document_->drawLine(x, baseline, text, line, size, bold_);
        return;
    }
    for (const QStringView piece : piecesBetweenSlashes(text)) {
        const QString pieceText = piece.toString();
        layout_.layout(pieceText, choice, size, line_);
        missing_.note(pieceText, line_.missing);
        document_->drawLine(x, baseline, pieceText, line_, size, bold_);
        x += (line_.advance + 32) >> 6;
    }
}

int PdfPageDevice::textWidth(const QString& text) {
    if (text.isEmpty() || fonts().primary() == nullptr) {
        return 0;
    }
    // Rounded to whole pixels, as Qt's metrics round, piece by piece where drawing goes so.
    if (!isPathWithRightToLeft(text)) {
        return (laidOut(text, fonts(), pixelSize()).advance + 32) >> 6;
    }
    int width = 0;
    for (const QStringView piece : piecesBetweenSlashes(text)) {
        width += (layout_.advance(piece.toString(), fonts(), pixelSize()) + 32) >> 6;
    }
    return width;
}

int PdfPageDevice::textHeight(const QString& text) {
    pdf::FontChoice& choice = fonts();
    if (text.isEmpty() || choice.primary() == nullptr) {
        return 0;
    }
    choice.primary()->setPixelSize(pixelSize());
    return choice.primary()->ascent() + choice.primary()->descent();
}

}  // namespace ostrivel
