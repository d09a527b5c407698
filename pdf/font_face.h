// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <hb.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrivel::pdf {

// One face of a font file, read through FreeType (metrics the way Qt's FreeType engine computes
// them, so a layout measured here is the one Qt would make) and HarfBuzz (shaping and subsets).
// It also keeps which glyphs the document used and the text each stands for, for the subset
// and the ToUnicode map written at the end.
class FontFace {
  public:
    // nullptr with `error` set when the file cannot be read as a scalable face.
    static std::unique_ptr<FontFace> open(const QByteArray& file, int index, QString& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const QByteArray& file() const { return file_; }
    int index() const { return index_; }
    // The PostScript name, without spaces or delimiters; never empty.
    const QByteArray& postScriptName() const { return postScriptName_; }
    int unitsPerEm() const { return unitsPerEm_; }
    // True for glyph outlines in a CFF table rather than TrueType's glyf.
    bool isCff() const { return cff_; }
    hb_font_t* hbFont() const { return hbFont_; }

    // The glyph for a character; 0 when the face lacks it.
    uint32_t glyph(char32_t character) {
        return character < 256 ? latin_[character] : lookUpGlyph(character);
    }
    bool covers(char32_t character) { return glyph(character) != 0; }

    // Sets the size later metrics are for, in whole device pixels per em.
    void setPixelSize(int pixels);
    int pixelSize() const { return pixelSize_; }
    // Advance of a glyph at the current size in 1/64 pixel: FreeType's unhinted linear advance,
    // as Qt's engine takes it.
    int32_t advance(uint32_t glyph) {
        if (sizeAdvances_ != nullptr && glyph < sizeAdvances_->size() &&
            (*sizeAdvances_)[glyph] >= 0) {
            return (*sizeAdvances_)[glyph];
        }
        return measureAdvance(glyph);
    }
    // Ascent and descent at the current size, in whole pixels, rounded as Qt's metrics are.
    int ascent() const;
    int descent() const;

    // Design metrics in font units, for the font descriptor.
    int designAscender() const;
    int designDescender() const;
    std::vector<int> designBox() const;  // xMin yMin xMax yMax
    int designCapHeight() const;
    int designItalicAngle() const;
    bool fixedPitch() const;
    // True for a face designed bold or heavier (OS/2 weight 600 and up).
    bool isBold() const { return bold_; }
    // The glyph's width in the document's font, in millionths of an em: its advance at the
    // size the face was first drawn at, so that glyphs drawn at that size follow each other with
    // no shifts between them.
    int64_t documentWidth(uint32_t glyph) {
        return glyph < widths_.size() && widths_[glyph] >= 0 ? widths_[glyph]
                                                             : measureDocumentWidth(glyph);
    }

    // Notes that `glyph` was drawn for `text` (the first text given for a glyph stays).
    void use(uint32_t glyph, std::u16string_view text) {
        if (glyph < seen_.size() && seen_[glyph] != 0) {
            return;
        }
        noteUse(glyph, text);
    }
    // The used glyphs, each with the text it was first drawn for.
    const std::unordered_map<uint32_t, std::u16string>& used() const { return used_; }
    // A font program holding only the used glyphs, at their own glyph ids; empty on failure.
    QByteArray subset() const;

  private:
    FontFace() = default;
    struct FreeType;
    void noteUse(uint32_t glyph, std::u16string_view text);
    // What isBold() says, read from the face's tables once: every bold run asks.
    bool designedBold() const;
    // The slow ways of glyph(), advance() and documentWidth(), for what is not known yet.
    uint32_t lookUpGlyph(char32_t character);
    int32_t measureAdvance(uint32_t glyph);
    int64_t measureDocumentWidth(uint32_t glyph);

    QByteArray file_;
    int index_ = 0;
    QByteArray postScriptName_;
    int unitsPerEm_ = 1000;
    bool cff_ = false;
    bool bold_ = false;
    std::unique_ptr<FreeType> ft_;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int pixelSize_ = 0;
    uint32_t latin_[256] = {};  // glyphs of U+0000..U+00FF, looked up once
    std::unordered_map<int, std::vector<int32_t>> advances_;  // per pixel size, -1 unknown
    std::vector<int32_t>* sizeAdvances_ = nullptr;
    int widthSize_ = 0;            // the pixel size document widths are taken at
    std::vector<int64_t> widths_;  // millionths of an em, -1 unknown
    std::vector<uint8_t> seen_;    // by glyph: used already
    std::unordered_map<uint32_t, std::u16string> used_;
};

}  // namespace ostrivel::pdf
