// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "pdf/font_choice.h"

namespace ostrivel::pdf {

// A glyph placed on a line, in 1/64 device pixel from the start of the text's baseline.
struct PlacedGlyph {
    uint32_t glyph = 0;
    int32_t x = 0;
    int32_t y = 0;  // upward
    // The characters it stands for: [textStart, textStart + textLength) of the text; a length of
    // 0 for a glyph that shares its characters with the glyph before it.
    uint32_t textStart = 0;
    uint32_t textLength = 0;
    // Drawn as U+FFFD for characters that no face has: it reads back as U+FFFD, not as them.
    bool replacement = false;
};

// Consecutive glyphs of one face.
struct GlyphRun {
    FontFace* face = nullptr;
    std::vector<PlacedGlyph> glyphs;
};

// A text laid out as one left-to-right paragraph in one style, with fallback faces for the
// characters the style's face lacks (U+FFFD, from a face that has it, for those that no face
// has) and right-to-left runs in visual order. A text with a
// combining mark or a script whose letters join or reorder is shaped whole by HarfBuzz (no
// kerning); other text (Latin, Greek, Cyrillic, Hebrew, CJK and the like) is mapped glyph by
// glyph with no ligatures or kerning, as the listing measures it.
struct TextLine {
    // The first `count` runs are the line's; the rest keep their room for the next line.
    std::vector<GlyphRun> runs;
    std::size_t count = 0;
    int32_t advance = 0;  // 1/64 pixel
    // The characters of the text that no face has, drawn as U+FFFD.
    std::vector<char32_t> missing;

    void clear() {
        count = 0;
        advance = 0;
        missing.clear();
    }
    // The run that glyphs of `face` go on: the last one if it is of that face, else a new one.
    std::vector<PlacedGlyph>& runFor(FontFace* face) {
        if (count > 0 && runs[count - 1].face == face) {
            return runs[count - 1].glyphs;
        }
        if (count == runs.size()) {
            runs.emplace_back();
        }
        GlyphRun& run = runs[count++];
        run.face = face;
        run.glyphs.clear();
        return run.glyphs;
    }
};

// Lays out texts; keeps its buffers from one text to the next.
class TextLayout {
  public:
    TextLayout();
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Lays out `text` at `pixelSize` pixels per em; `line` is reused.
    void layout(const QString& text, FontChoice& fonts, int pixelSize, TextLine& line);
    // Just the advance, in 1/64 pixel.
    int32_t advance(const QString& text, FontChoice& fonts, int pixelSize);

  private:
    struct Segment;
    bool layoutPlain(const QString& text, FontFace& face, TextLine& line);
    void layoutComplex(const QString& text, FontChoice& fonts, int pixelSize, bool shapeAll,
                       TextLine& line);
    void shapeSegment(const QString& text, const Segment& segment, int pixelSize, TextLine& line);

    void* buffer_;  // hb_buffer_t*
    TextLine scratch_;
};

}  // namespace ostrivel::pdf
