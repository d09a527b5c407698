// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/common/job_file.h"
#include "engine/layout/page_device.h"
#include "pdf/font_choice.h"
#include "pdf/missing_characters.h"
#include "pdf/pdf_document.h"
#include "pdf/text_layout.h"

namespace ostrivel {

// The directories marked so far from the top to the newest: a deep tree's chain of open
// directories is held as the newest path and a length for each, not as a path text for each,
// whose sizes would add up with the square of the depth.
struct MarkedDirectories {
    QString newest;
    std::vector<qsizetype> lengths;
};

// The page device that writes the listing as a PDF of its own: text at device-pixel positions
// in the regular and bold styles of one family, with fallback faces, an outline of the
// directories, fonts embedded as subsets. Its metrics are those Qt's PDF engine gives for the
// same font at the same resolution, so a listing lays out and prints as it does through
// QPainter, only faster. Pages go to the target's file as they are finished.
class PdfPageDevice : public PageDevice {
  public:
    explicit PdfPageDevice(JobFile& target, int compressionLevel = kDefaultCompression);
    ~PdfPageDevice() override;

    // libdeflate's fastest level: measured on a 100,000-file listing, a fifth less time than
    // level 6 for a file under 4% larger (scripts/bench-print.sh --candidates).
    static constexpr int kDefaultCompression = 1;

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
    void setDocumentTitle(const QString& title) override;
    void markDirectory(const QString& path, int y) override;
    void drawText(int x, int y, const QString& text) override;
    int textWidth(const QString& text) override;
    int textHeight(const QString& text) override;

    // What a job's creation time is read from: the system's clock unless the front end's own
    // clock is given, so that the document says the time its heading says.
    void setClock(std::function<QDateTime()> now) { clock_ = std::move(now); }

    // The names of the job (or of the last one) drawn with U+FFFD for characters no face has.
    const pdf::MissingCharacters& missingCharacters() const { return missing_; }

  private:
    // A text laid out lately, with the style and size it was laid out in.
    struct LaidOut {
        QString text;
        const pdf::FontChoice* fonts = nullptr;
        int pixelSize = 0;
        pdf::TextLine line;
    };

    pdf::FontChoice& fonts();
    int pixelSize() const;
    // `text`'s line in `choice` at `size`, laid out now or taken from the texts laid out lately:
    // a row's fields are measured, then drawn.
    const pdf::TextLine& laidOut(const QString& text, pdf::FontChoice& choice, int size);
    void dropStyles();
    int resolution() const;
    void closeJob();
    QString writeFailure() const;

    JobFile& target_;
    int compressionLevel_;
    std::function<QDateTime()> clock_ = [] { return QDateTime::currentDateTimeUtc(); };
    QString family_ = QStringLiteral("Liberation Sans");
    int points_ = 12;
    bool bold_ = false;
    QString title_;
    int lastResolution_ = 600;
    // Faces and styles of the open job, or of measurement outside a job.
    std::unique_ptr<pdf::FontLibrary> library_;
    std::unique_ptr<pdf::FontChoice> styles_[2];
    std::unique_ptr<pdf::PdfDocument> document_;
    JobFile::Opened job_;
    pdf::TextLayout layout_;
    pdf::TextLine line_;
    std::array<LaidOut, 8> recent_;
    // Only a row's fields come back to be drawn after they were measured; a long path's line
    // (a deep tree's heading) is laid out afresh rather than kept.
    static constexpr qsizetype kLongestKept = 256;
    std::size_t nextRecent_ = 0;
    // pixelSize() for the points and resolution it was last worked out for.
    mutable int pixelSizeFor_[2] = {0, 0};
    mutable int pixelSize_ = 0;
    MarkedDirectories directories_;
    pdf::MissingCharacters missing_;
};

}  // namespace ostrivel
