// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QIODevice>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/font_face.h"
#include "pdf/outline.h"
#include "pdf/pdf_output.h"
#include "pdf/stream_compressor.h"
#include "pdf/text_layout.h"

namespace ostrivel::pdf {

struct DocumentSetup {
    QPageLayout pageLayout;
    int resolution = 600;  // device pixels per inch
    QString title;
    QString creator;
    int compressionLevel = 6;  // libdeflate's 0 (stored) to 12
    // The document's creation time, asked for as it is finished.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
};

// A PDF of text lines on pages, written to a device as it is made: each page goes out, its
// content compressed on the output's own thread, when the next begins; the fonts (subsets of the
// glyphs used), the page tree and the rest of the outline go out at finish(). Memory holds one
// page's content (and a few on their way out) and the bookkeeping of the glyphs used, never the
// pages.
//
// Drawing is in device pixels at the setup's resolution, origin at the top-left corner of the
// page layout's printable area, y downward, the way Qt's PDF engine maps its paint device: the
// same texts come out at the same places.
class PdfDocument {
  public:
    PdfDocument(QIODevice& device, DocumentSetup setup);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Ends the page in hand, if any, and starts a new one.
    void beginPage();
    // Draws `line` (laid out from `text`) with its baseline's start at (x, baseline). In `bold`
    // text, a face that has no bold design is made bolder by stroking its outlines too.
    void drawLine(int x, int baseline, const QString& text, const TextLine& line, int pixelSize,
                  bool bold = false);
    // A bookmark at `level` (0 for the top) to the line at `y` of the current page.
    void addBookmark(const QString& title, int level, int y);

    // Writes the rest of the document; false when anything failed to be written (see
    // errorString()). At least one page is always written.
    bool finish();
    QString errorString() const { return out_.errorString(); }
    // True once a write to the device has failed.
    bool failed() const { return out_.failed(); }
    int pageCount() const { return static_cast<int>(pages_.size()); }

  private:
    void endPage();
    int fontNumber(FontFace* face);
    void showRun(const QString& text, const GlyphRun& run, double x, double baseline, int pixelSize,
                 bool embolden);

    PdfOutput out_;
    DocumentSetup setup_;
    StreamCompressor compressor_;
    Outline outline_;
    int pagesObject_;
    int resourcesObject_;
    std::vector<int> pages_;  // object numbers
    bool pageOpen_ = false;
    std::string content_;
    std::string pageStart_;  // the transformation every page's content begins with
    std::string pageEntries_;
    double pageHeight_ = 0;  // points
    double scale_ = 0;       // points per device pixel
    double originX_ = 0;     // points
    double originY_ = 0;
    // Fonts in the order of first use, each with the object number the pages refer to.
    std::vector<std::pair<FontFace*, int>> fonts_;
    std::unordered_map<FontFace*, int> fontIndex_;
    int currentFont_ = -1;
    int currentSize_ = 0;
};

}  // namespace ostrivel::pdf
