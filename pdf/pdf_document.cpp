// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/pdf_document.h"

#include <QDateTime>
#include <QRect>
#include <array>
#include <cmath>

#include "pdf/font_embedding.h"
#include "pdf/pdf_syntax.h"

namespace ostrivel::pdf {

namespace {

// Content streams of a long listing reach a few hundred kilobytes a page at most.
constexpr std::size_t kContentReserve = 1 << 16;

std::string dateString(const QDateTime& time) {
    return "(D:" + time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toStdString() + "Z)";
}

}  // namespace

PdfDocument::PdfDocument(QIODevice& device, DocumentSetup setup)
    : out_(device, setup.compressionLevel),
      setup_(std::move(setup)),
      compressor_(setup_.compressionLevel),
      outline_(out_),
      pagesObject_(out_.reserve()),
      resourcesObject_(out_.reserve()) {
    content_.reserve(kContentReserve);
    // As Qt's PDF engine: the sheet in whole points, device pixels scaled to points from the
    // top-left corner of the printable area (itself in whole device pixels), y downward.
    const QRect sheet = setup_.pageLayout.fullRectPoints();
    const QRect paint = setup_.pageLayout.paintRectPixels(setup_.resolution);
    pageHeight_ = sheet.height();
    scale_ = 72.0 / setup_.resolution;
    originX_ = paint.left() * scale_;
    originY_ = pageHeight_ - paint.top() * scale_;
    pageStart_ = "q ";
    appendNumber(pageStart_, scale_, 9);
    pageStart_ += " 0 0 ";
    appendNumber(pageStart_, -scale_, 9);
    pageStart_ += ' ';
    appendNumber(pageStart_, originX_, 9);
    pageStart_ += ' ';
    appendNumber(pageStart_, originY_, 9);
    pageStart_ += " cm\nBT\n";
    pageEntries_ = "/MediaBox[0 0 ";
    appendInteger(pageEntries_, sheet.width());
    pageEntries_ += ' ';
    appendInteger(pageEntries_, sheet.height());
    pageEntries_ += "]/Resources ";
    appendInteger(pageEntries_, resourcesObject_);
    pageEntries_ += " 0 R/Parent ";
    appendInteger(pageEntries_, pagesObject_);
    pageEntries_ += " 0 R";
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::beginPage() {
    endPage();
    pages_.push_back(out_.reserve());
    pageOpen_ = true;
    content_ = pageStart_;
    currentFont_ = -1;
    currentSize_ = 0;
}

void PdfDocument::endPage() {
    if (!pageOpen_) {
        return;
    }
    content_ += "ET\nQ\n";
    const int contents = out_.reserve();
    out_.writeCompressedStream(contents, std::move(content_));
    out_.beginObject(pages_.back());
    out_ << "<</Type/Page" << pageEntries_ << "/Contents ";
    out_.reference(contents);
    out_ << ">>";
    out_.endObject();
    pageOpen_ = false;
    content_ = out_.spareBuffer();
    if (content_.capacity() < kContentReserve) {
        content_.reserve(kContentReserve);
    }
}

int PdfDocument::fontNumber(FontFace* face) {
    const auto [found, added] = fontIndex_.try_emplace(face, static_cast<int>(fonts_.size()));
    if (added) {
        fonts_.emplace_back(face, out_.reserve());
    }
    return found->second;
}

void PdfDocument::drawLine(int x, int baseline, const QString& text, const TextLine& line,
                           int pixelSize, bool bold) {
    if (!pageOpen_) {
        beginPage();
    }
    for (std::size_t i = 0; i < line.count; ++i) {
        if (!line.runs[i].glyphs.empty()) {
            const GlyphRun& run = line.runs[i];
            showRun(text, run, x, baseline, pixelSize, bold && !run.face->isBold());
        }
    }
}

namespace {

// The content's bytes gathered on the stack and added in pieces: a byte at a time, the
// string's own appends cost several times what the byte does.
class ByteRun {
  public:
    explicit ByteRun(std::string& out) : out_(out) {}
    void put(char c) {
        if (size_ == bytes_.size()) {
            flush();
        }
        bytes_[size_++] = c;
    }
    // Before anything else goes to the content, and at the end.
    void flush() {
        out_.append(bytes_.data(), size_);
        size_ = 0;
    }

  private:
    std::string& out_;
    std::array<char, 256> bytes_{};
    std::size_t size_ = 0;
};

// The escape for each byte of a literal string that needs one: the letter after the backslash.
constexpr std::array<char, 256> kEscapes = [] {
    std::array<char, 256> escapes{};
    escapes['('] = '(';
    escapes[')'] = ')';
    escapes['\\'] = '\\';
    escapes['\r'] = 'r';
    escapes['\n'] = 'n';
    return escapes;
}();

// A glyph id as the two bytes of a literal string: half the size of hex, for the few bytes
// that need a backslash.
void putGlyphBytes(ByteRun& out, uint32_t glyph) {
    for (const auto byte : {static_cast<unsigned char>((glyph >> 8) & 0xFF),
                            static_cast<unsigned char>(glyph & 0xFF)}) {
        const char escape = kEscapes[byte];
        if (escape != 0) {
            out.put('\\');
            out.put(escape);
        } else {
            out.put(static_cast<char>(byte));
        }
    }
}

}  // namespace

// One text object per run: the run's start set by the text matrix (text space flipped back
// upright), then its glyphs. The font's widths are the glyphs' advances at the size the face
// was first drawn at, so glyphs follow each other with no shifts; a shift goes in only where a
// glyph is placed elsewhere (shaping, another size) or the widths' rounding has added up.
void PdfDocument::showRun(const QString& text, const GlyphRun& run, double x, double baseline,
                          int pixelSize, bool embolden) {
    FontFace& face = *run.face;
    const int font = fontNumber(&face);
    if (font != currentFont_ || pixelSize != currentSize_) {
        content_ += "/F";
        appendInteger(content_, font + 1);
        content_ += ' ';
        appendInteger(content_, pixelSize);
        content_ += " Tf\n";
        currentFont_ = font;
        currentSize_ = pixelSize;
    }
    if (embolden) {
        // Filled and stroked with a line of a fortieth of the size, about what a bold design
        // adds; the advances stay the regular face's, as Qt's synthesized bold keeps them.
        content_ += "2 Tr ";
        appendNumber(content_, pixelSize / 40.0, 2);
        content_ += " w\n";
    }
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const double pixelsPerMillionth = pixelSize / 1e6;
    // Only to rule out, with a multiplication, the shifts far below the threshold: most glyphs
    // follow the one before exactly, and a division for each would cost more than the rest.
    const double thousandthsPerPixel = 1000.0 / pixelSize;
    bool inArray = false;
    bool inString = false;
    double pen = 0;  // where the reader's pen is, in pixels from x
    int32_t lineY = INT32_MIN;
    ByteRun bytes(content_);
    for (const PlacedGlyph& g : run.glyphs) {
        face.use(g.glyph, g.replacement ? std::u16string_view(u"\uFFFD")
                                        : std::u16string_view(units + g.textStart, g.textLength));
        const double want = g.x / 64.0;
        if (g.y != lineY) {
            if (inString) {
                bytes.put(')');
            }
            bytes.flush();
            if (inArray) {
                content_ += "]TJ\n";
            }
            content_ += "1 0 0 -1 ";
            appendSixtyFourths(content_, static_cast<int64_t>(x) * 64 + g.x);
            content_ += ' ';
            appendSixtyFourths(content_, static_cast<int64_t>(baseline) * 64 - g.y);
            content_ += " Tm[";
            inArray = true;
            inString = false;
            pen = want;
            lineY = g.y;
        }
        // In thousandths of the text size, as TJ counts; a shift under 1/20 of that (about a
        // thousandth of a point) is left to the next glyph.
        const double gap = want - pen;
        const double shift =
            std::fabs(gap) * thousandthsPerPixel < 0.0499 ? 0.0 : gap / pixelSize * 1000.0;
        if (std::fabs(shift) >= 0.05) {
            if (inString) {
                bytes.put(')');
                inString = false;
            }
            bytes.flush();
            const auto thousandths = std::llround(-shift * 1000.0);
            appendThousandths(content_, thousandths);
            pen -= static_cast<double>(thousandths) * pixelsPerMillionth;
        }
        if (!inString) {
            bytes.put('(');
            inString = true;
        }
        putGlyphBytes(bytes, g.glyph);
        pen += static_cast<double>(face.documentWidth(g.glyph)) * pixelsPerMillionth;
    }
    if (inString) {
        bytes.put(')');
    }
    bytes.flush();
    if (inArray) {
        content_ += "]TJ\n";
    }
    if (embolden) {
        content_ += "0 Tr\n";
    }
}

void PdfDocument::addBookmark(const QString& title, int level, int y) {
    if (!pageOpen_) {
        beginPage();
    }
    outline_.add(title, level, pages_.back(), 0, originY_ - y * scale_);
}

bool PdfDocument::finish() {
    if (pages_.empty()) {
        beginPage();
    }
    endPage();
    for (const auto& [face, number] : fonts_) {
        embedFont(out_, compressor_, *face, number);
    }
    out_.beginObject(resourcesObject_);
    out_ << "<</ProcSet[/PDF/Text]/Font<<";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        out_ << "/F" << static_cast<int>(i + 1) << ' ';
        out_.reference(fonts_[i].second);
    }
    out_ << ">>>>";
    out_.endObject();

    out_.beginObject(pagesObject_);
    out_ << "<</Type/Pages/Count " << pageCount() << "/Kids[";
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        out_ << (i % 16 == 15 ? '\n' : ' ');
        out_.reference(pages_[i]);
    }
    out_ << "]>>";
    out_.endObject();

    const int outline = outline_.finish();
    const int info = out_.reserve();
    out_.beginObject(info);
    const std::string now = dateString(setup_.clock());
    out_ << "<</Title " << textString(setup_.title) << "/Creator " << textString(setup_.creator)
         << "/Producer " << textString(setup_.creator) << "/CreationDate " << now << ">>";
    out_.endObject();
    const int catalog = out_.reserve();
    out_.beginObject(catalog);
    out_ << "<</Type/Catalog/Pages ";
    out_.reference(pagesObject_);
    if (outline != 0) {
        out_ << "/Outlines ";
        out_.reference(outline);
        out_ << "/PageMode/UseOutlines";
    }
    out_ << ">>";
    out_.endObject();
    return out_.finish(catalog, info);
}

}  // namespace ostrivel::pdf
