// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/text_layout.h"

#include "engine/text/text_scripts.h"

#include <hb.h>
#include <unicode/ubidi.h>

#include <algorithm>
#include <memory>

namespace ostrivel::pdf {

namespace {

// Whole ranges count, digits and marks in them included, so a true here doesn't settle a
// direction: it makes layoutComplex() run the bidirectional algorithm, which decides each run's
// direction.
bool rightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF);
}

// Scripts whose letters change shape or order with their neighbours; everything else is drawn
// one glyph per character, as the listing measures it.
bool joinsOrReorders(char32_t c) {
    // The right-to-left ranges matter here even though right-to-left runs are shaped anyway:
    // Arabic digits such as U+0660 come out in a left-to-right run and reach shaping through this
    // test.
    return rightToLeft(c) || (c >= 0x0900 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||
           (c >= 0x1780 && c <= 0x17FF) || (c >= 0x1900 && c <= 0x1CFF) ||
           (c >= 0xA800 && c <= 0xABFF) || (c >= 0x11000 && c <= 0x11FFF);
}

bool isMark(char32_t c) {
    const auto category = static_cast<hb_unicode_general_category_t>(
        hb_unicode_general_category(hb_unicode_funcs_get_default(), c));
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
           category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

struct CodePoint {
    char32_t value;
    // Positions stay in UTF-16 units because ICU's runs and HarfBuzz's clusters are given in them,
    // while segments count code points.
    uint32_t index;   // in UTF-16 units
    uint32_t length;  // 1 or 2
};

constexpr char32_t kReplacement = 0xFFFD;

void decode(const QString& text, std::vector<CodePoint>& out) {
    out.clear();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto size = static_cast<uint32_t>(text.size());
    for (uint32_t i = 0; i < size;) {
        const char16_t unit = units[i];
        // The units 0041 D83D DE00 give U+0041 at 0 with length 1 and U+1F600 at 1 with length 2.
        // A surrogate without its partner becomes a code point of its own, so the lengths still
        // add up to the whole text.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            out.push_back({QChar::surrogateToUcs4(unit, units[i + 1]), i, 2});
            i += 2;
        } else {
            out.push_back({unit, i, 1});
            ++i;
        }
    }
}

void append(TextLine& line, FontFace* face, const PlacedGlyph& glyph) {
    line.runFor(face).push_back(glyph);
}

}  // namespace

// Code points [first, last) in logical order, drawn with one face in one direction.
struct TextLayout::Segment {
    // Borrowed from layoutComplex(), whose vector must outlive the segment.
    const std::vector<CodePoint>* points;
    std::size_t first;
    std::size_t last;
    FontFace* face;
    bool rtl;
    bool shape;        // shaped whatever its characters
    bool replacement;  // characters no face has, each drawn as U+FFFD
};

TextLayout::TextLayout() : buffer_(hb_buffer_create()) {}

TextLayout::~TextLayout() {
    hb_buffer_destroy(static_cast<hb_buffer_t*>(buffer_));
}

// Measuring is a full layout into scratch_, so it takes the same path as drawing and can't
// disagree with it. The result is in 1/64 pixel; callers round it with (advance + 32) >> 6.
int32_t TextLayout::advance(const QString& text, FontChoice& fonts, int pixelSize) {
    layout(text, fonts, pixelSize, scratch_);
    return scratch_.advance;
}

void TextLayout::layout(const QString& text, FontChoice& fonts, int pixelSize, TextLine& line) {
    line.clear();
    FontFace* primary = fonts.primary();
    if (primary == nullptr || text.isEmpty()) {
        return;
    }
    // layoutPlain() reads advances from this face, so the size has to be set first. Fallback faces
    // get theirs in shapeSegment().
    primary->setPixelSize(pixelSize);
    // A text with a combining mark or a script whose letters join is shaped whole, as the
    // QPainter device shapes it (see engine/text/text_scripts.h); others go glyph by glyph. A text
    // that layoutPlain() takes has neither: all its characters come before the marks.
    if (layoutPlain(text, *primary, line)) {
        return;
    }
    // A refused plain attempt leaves a glyph array sized for the whole text and filled only up to
    // the character that stopped it; that must go before the other path appends.
    line.clear();
    layoutComplex(text, fonts, pixelSize, needsShaping(text), line);
}

// The common case, with no lookups beyond the face's own: every character below U+0300 and in
// the style's face.
bool TextLayout::layoutPlain(const QString& text, FontFace& face, TextLine& line) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    const auto size = static_cast<uint32_t>(text.size());
    std::vector<PlacedGlyph>& glyphs = line.runFor(&face);
    glyphs.resize(size);
    int32_t pen = 0;
    for (uint32_t i = 0; i < size; ++i) {
        const char16_t c = units[i];
        // Below U+0300 there are no surrogates, so one unit is one character, and the index and
        // length of 1 stored below hold.
        if (c >= 0x300) {
            return false;
        }
        const uint32_t glyph = face.glyph(c);
        // Glyph 0 is the font's "not defined" glyph: the text then needs the search through
        // fallback faces.
        if (glyph == 0) {
            return false;
        }
        glyphs[i] = {glyph, pen, 0, i, 1};
        pen += face.advance(glyph);
    }
    line.advance = pen;
    return true;
}

// Works in three steps: the text is cut into runs of one direction in visual order, each run into
// segments of one face, and each segment is appended by shapeSegment(). line.advance is the pen
// throughout, so segments must be handed over from left to right.
void TextLayout::layoutComplex(const QString& text, FontChoice& fonts, int pixelSize, bool shapeAll,
                               TextLine& line) {
    std::vector<CodePoint> points;
    decode(text, points);
    // Visual runs of one direction, each a range of code points.
    struct Run {
        std::size_t first, last;
        bool rtl;
    };
    std::vector<Run> runs;
    const bool anyRtl = std::any_of(points.begin(), points.end(),
                                    [](const CodePoint& p) { return rightToLeft(p.value); });
    if (!anyRtl) {
        runs.push_back({0, points.size(), false});
    } else {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
        // The paragraph's base direction is fixed as left to right, not taken from the first
        // strong letter, so a text that opens with Hebrew still has its runs ordered from the
        // left.
        ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()),
                      static_cast<int32_t>(text.size()), UBIDI_LTR, nullptr, &status);
        const int32_t count = U_SUCCESS(status) ? ubidi_countRuns(bidi.get(), &status) : 0;
        for (int32_t r = 0; r < count; ++r) {
            int32_t start = 0;
            int32_t length = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), r, &start, &length);
            // From UTF-16 units to code points.
            const auto first = static_cast<std::size_t>(
                std::lower_bound(points.begin(), points.end(), static_cast<uint32_t>(start),
                                 [](const CodePoint& p, uint32_t at) { return p.index < at; }) -
                points.begin());
            const auto last = static_cast<std::size_t>(
                std::lower_bound(points.begin(), points.end(),
                                 static_cast<uint32_t>(start + length),
                                 [](const CodePoint& p, uint32_t at) { return p.index < at; }) -
                points.begin());
            runs.push_back({first, last, direction == UBIDI_RTL});
        }
        // When ICU reports an error or no runs, the text is still laid out, as one left-to-right
        // run.
        if (runs.empty()) {
            runs.push_back({0, points.size(), false});
        }
    }

    for (const Run& run : runs) {
        // Split by face: a mark stays with the face of its base where that face has it.
        std::vector<Segment> segments;
        FontFace* previous = nullptr;
        for (std::size_t i = run.first; i < run.last; ++i) {
            const char32_t c = points[i].value;
            FontFace* face = (previous != nullptr && isMark(c) && previous->covers(c))
                                 ? previous
                                 : fonts.faceFor(c);
            // faceFor() may give no face, or one without the character; both lead to U+FFFD, and
            // the character is noted once for each time it occurs.
            const bool replacement = face == nullptr || !face->covers(c);
            if (replacement) {
                line.missing.push_back(c);
                face = fonts.faceFor(kReplacement);
            }
            // The replacement flag splits segments even within one face: a covered letter, a
            // missing one and another covered letter make three, since a replacement segment draws
            // U+FFFD for all it holds.
            if (segments.empty() || segments.back().face != face ||
                segments.back().replacement != replacement) {
                segments.push_back({&points, i, i + 1, face, run.rtl, shapeAll, replacement});
            } else {
                segments.back().last = i + 1;
            }
            previous = face;
        }
        // Segments were gathered in logical order, but the pen moves rightward, so a right-to-left
        // run starts with its last segment. Within a shaped segment HarfBuzz already returns the
        // glyphs in visual order.
        if (run.rtl) {
            std::reverse(segments.begin(), segments.end());
        }
        for (const Segment& segment : segments) {
            shapeSegment(text, segment, pixelSize, line);
        }
    }
}

void TextLayout::shapeSegment(const QString& text, const Segment& segment, int pixelSize,
                              TextLine& line) {
    FontFace* face = segment.face;
    face->setPixelSize(pixelSize);
    const std::vector<CodePoint>& points = *segment.points;
    if (segment.replacement) {
        const uint32_t glyph = face->glyph(kReplacement);
        for (std::size_t i = segment.first; i < segment.last; ++i) {
            append(line, face, {glyph, line.advance, 0, points[i].index, points[i].length, true});
            line.advance += face->advance(glyph);
        }
        return;
    }
    // One joining character is enough to have the whole segment shaped, since its neighbours may
    // affect its form.
    bool shape = segment.rtl || segment.shape;
    for (std::size_t i = segment.first; i < segment.last && !shape; ++i) {
        shape = joinsOrReorders(points[i].value);
    }
    if (!shape) {
        for (std::size_t i = segment.first; i < segment.last; ++i) {
            const uint32_t glyph = face->glyph(points[i].value);
            append(line, face, {glyph, line.advance, 0, points[i].index, points[i].length});
            line.advance += face->advance(glyph);
        }
        return;
    }
    auto* buffer = static_cast<hb_buffer_t*>(buffer_);
    hb_buffer_clear_contents(buffer);
    const uint32_t start = points[segment.first].index;
    const uint32_t end = points[segment.last - 1].index + points[segment.last - 1].length;
    // HarfBuzz gets the whole text with the segment as a range in it: letters at the edges can
    // join according to what lies beyond, and clusters come back as positions in the whole text.
    hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                        static_cast<int>(text.size()), start, static_cast<int>(end - start));
    hb_buffer_set_direction(buffer, segment.rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is unset, script and language here, so the direction must be set before
    // it.
    hb_buffer_guess_segment_properties(buffer);
    // Kerning stays off, as the listing measures text; ligatures and joining forms stay on.
    static const hb_feature_t kNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0U};
    hb_shape(face->hbFont(), buffer, &kNoKerning, 1);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // Each cluster's text runs up to the next cluster in logical order.
    std::vector<uint32_t> clusters;
    clusters.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        clusters.push_back(infos[g].cluster);
    }
    // Clusters descend in right-to-left output and repeat where one yields several glyphs; finding
    // the next one needs them ascending and distinct.
    std::sort(clusters.begin(), clusters.end());
    clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
    uint32_t lastCluster = UINT32_MAX;
    for (unsigned g = 0; g < count; ++g) {
        const uint32_t cluster = infos[g].cluster;
        const auto next = std::upper_bound(clusters.begin(), clusters.end(), cluster);
        const uint32_t clusterEnd = next == clusters.end() ? end : *next;
        // Only a cluster's first glyph carries its text, so nothing is counted twice. In a segment
        // ending at 4, clusters 0, 0, 2, 3 get lengths 2, 0, 1, 1.
        const uint32_t length = cluster == lastCluster ? 0 : clusterEnd - cluster;
        lastCluster = cluster;
        append(line, face,
               {infos[g].codepoint, line.advance + positions[g].x_offset, positions[g].y_offset,
                cluster, length});
        // The pen moves by the face's own advance, as in the unshaped paths, not by HarfBuzz's
        // figure. A glyph shaped to zero advance, such as an attached mark, leaves the pen where
        // it is.
        if (positions[g].x_advance != 0) {
            line.advance += face->advance(infos[g].codepoint);
        }
    }
}

}  // namespace ostrivel::pdf
