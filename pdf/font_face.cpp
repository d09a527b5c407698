// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb-subset.h>

#include <QFile>
#include <cmath>
#include <cstring>

namespace ostrivel::pdf {

// Loads one face of a font file into both FreeType, for metrics, and HarfBuzz, for character
// lookup and subsetting. open() sets up both or returns nothing. Pixel metrics follow
// setPixelSize(), which also picks the table of advances that measureAdvance() fills on demand,
// while document widths stay tied to the size in force when the first was asked for. Glyphs
// gathered through noteUse() decide what subset() keeps, so it belongs after the drawing.
struct FontFace::FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeType() {
        // The face goes first: FT_Done_FreeType() also discards faces still open in the library,
        // so the opposite order would release this one twice.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

namespace {

// A PostScript name keeps only the characters a PDF name may hold without escapes.
QByteArray cleanName(const char* name) {
    QByteArray clean;
    // A null name skips the loop and ends in the fallback. Control bytes and those above 126 are
    // dropped too; "Noto Sans/Bold" becomes "NotoSansBold".
    for (const char* p = name; p != nullptr && *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c > 32 && c < 127 && std::strchr("()<>[]{}/%#", c) == nullptr) {
            clean += static_cast<char>(c);
        }
    }
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const QByteArray& file, int index, QString& error) {
    // Owned from the start, so the early returns below release whatever was opened; the
    // destructors skip handles still null.
    std::unique_ptr<FontFace> face(new FontFace);
    face->file_ = file;
    face->index_ = index;
    face->ft_ = std::make_unique<FreeType>();
    FreeType& ft = *face->ft_;
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Face(ft.library, file.constData(), index, &ft.face) != 0) {
        error = QStringLiteral("cannot read the font file '%1'").arg(QFile::decodeName(file));
        return nullptr;
    }
    if (!FT_IS_SCALABLE(ft.face) || !FT_IS_SFNT(ft.face)) {
        error = QStringLiteral("the font file '%1' holds no OpenType outlines")
                    .arg(QFile::decodeName(file));
        return nullptr;
    }
    face->unitsPerEm_ = ft.face->units_per_EM;
    face->postScriptName_ = cleanName(FT_Get_Postscript_Name(ft.face));
    face->blob_ = hb_blob_create_from_file_or_fail(file.constData());
    if (face->blob_ == nullptr) {
        error = QStringLiteral("cannot read the font file '%1'").arg(QFile::decodeName(file));
        return nullptr;
    }
    face->hbFace_ = hb_face_create(face->blob_, static_cast<unsigned>(index));
    // A face without this table gives an empty blob, not null, so its length answers the question.
    hb_blob_t* cff = hb_face_reference_table(face->hbFace_, HB_TAG('C', 'F', 'F', ' '));
    face->cff_ = hb_blob_get_length(cff) > 0;
    hb_blob_destroy(cff);
    face->hbFont_ = hb_font_create(face->hbFace_);
    hb_ot_font_set_funcs(face->hbFont_);
    for (char32_t c = 0; c < 256; ++c) {
        hb_codepoint_t g = 0;
        face->latin_[c] = hb_font_get_nominal_glyph(face->hbFont_, c, &g) ? g : 0;
    }
    face->bold_ = face->designedBold();
    return face;
}

FontFace::~FontFace() {
    if (hbFont_ != nullptr) {
        hb_font_destroy(hbFont_);
    }
    if (hbFace_ != nullptr) {
        hb_face_destroy(hbFace_);
    }
    if (blob_ != nullptr) {
        hb_blob_destroy(blob_);
    }
}

uint32_t FontFace::lookUpGlyph(char32_t character) {
    hb_codepoint_t g = 0;
    return hb_font_get_nominal_glyph(hbFont_, character, &g) ? g : 0;
}

// Qt's FreeType engine asks for whole pixels per em and measures unhinted: its advances are
// FreeType's linear advances cut to 1/64 pixel, its ascent and descent the design values scaled
// to the size, each rounded to a whole pixel only by its metrics.
void FontFace::setPixelSize(int pixels) {
    if (pixels == pixelSize_) {
        return;
    }
    pixelSize_ = pixels;
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(pixels) * 64;
    // With both resolutions 0 FreeType takes 72 dpi, where a point is a pixel. HarfBuzz gets the
    // same scale, so shaped positions share the 1/64 pixel unit of advance().
    FT_Set_Char_Size(ft_->face, size, size, 0, 0);
    hb_font_set_scale(hbFont_, pixels * 64, pixels * 64);
    // References into an unordered_map survive rehashing, so sizeAdvances_ stays valid as other
    // sizes are added, and returning to a size finds its advances already measured.
    std::vector<int32_t>& table = advances_[pixels];
    if (table.empty()) {
        table.assign(static_cast<std::size_t>(ft_->face->num_glyphs) + 1, -1);
    }
    sizeAdvances_ = &table;
}

int32_t FontFace::measureAdvance(uint32_t glyph) {
    if (sizeAdvances_ == nullptr || glyph >= sizeAdvances_->size()) {
        return 0;
    }
    int32_t& known = (*sizeAdvances_)[glyph];
    if (known < 0) {
        FT_Fixed linear = 0;
        FT_Get_Advance(ft_->face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &linear);
        // From 16.16 to 26.6 fixed point: 10.5 pixels arrive as 688128 and become 672. If the call
        // leaves 0, that is kept like a measured advance and not asked for again.
        known = static_cast<int32_t>(linear >> 10);
    }
    return known;
}

int FontFace::ascent() const {
    const FT_Pos scaled = FT_MulFix(ft_->face->ascender, ft_->face->size->metrics.y_scale);
    // Half a pixel (32/64) added before the shift rounds to nearest: 1900 units at 16 pixels and
    // 2048 units per em scale to 950, and (950 + 32) >> 6 is 15.
    return static_cast<int>((scaled + 32) >> 6);
}

int FontFace::descent() const {
    const FT_Pos scaled = -FT_MulFix(ft_->face->descender, ft_->face->size->metrics.y_scale);
    return static_cast<int>((scaled + 32) >> 6);
}

int FontFace::designAscender() const {
    return ft_->face->ascender;
}

int FontFace::designDescender() const {
    return ft_->face->descender;
}

std::vector<int> FontFace::designBox() const {
    const FT_BBox& box = ft_->face->bbox;
    return {static_cast<int>(box.xMin), static_cast<int>(box.yMin), static_cast<int>(box.xMax),
            static_cast<int>(box.yMax)};
}

int FontFace::designCapHeight() const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_->face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version >= 2 && os2->sCapHeight > 0) {
        return os2->sCapHeight;
    }
    return ft_->face->ascender;
}

int FontFace::designItalicAngle() const {
    const auto* post =
        static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft_->face, FT_SFNT_POST));
    // The shift keeps whole degrees of a 16.16 value, rounding down: -12.5 becomes -13.
    return post != nullptr ? static_cast<int>(post->italicAngle >> 16) : 0;
}

bool FontFace::designedBold() const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_->face, FT_SFNT_OS2));
    if (os2 != nullptr) {
        return os2->usWeightClass >= 600;
    }
    return (ft_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
}

bool FontFace::fixedPitch() const {
    return FT_IS_FIXED_WIDTH(ft_->face);
}

int64_t FontFace::measureDocumentWidth(uint32_t glyph) {
    if (widths_.empty()) {
        widths_.assign(static_cast<std::size_t>(ft_->face->num_glyphs) + 1, -1);
        // Set once for the life of the face, since widths measured after a size change must still
        // match those already handed out. Without a size, the units per em serve.
        widthSize_ = pixelSize_ > 0 ? pixelSize_ : unitsPerEm_;
    }
    if (glyph >= widths_.size()) {
        return 0;
    }
    int64_t& known = widths_[glyph];
    if (known < 0) {
        // As FreeType scales a linear advance, at the width size whatever the current one.
        FT_Fixed units = 0;
        FT_Get_Advance(ft_->face, glyph, FT_LOAD_NO_SCALE, &units);
        const FT_Fixed scale = FT_DivFix(static_cast<FT_Long>(widthSize_) * 64, unitsPerEm_);
        // For 1229 units, 2048 per em and a width size of 16, scale is 32768 and advance64 is 614,
        // cut from 614.5. The width becomes 614/1024 em, 599609 millionths, not the design's
        // 600098, and so agrees with advance() at that size.
        const FT_Long advance64 = FT_MulDiv(units, scale, 64) >> 10;
        known = std::llround(static_cast<double>(advance64) * 1e6 / (64.0 * widthSize_));
    }
    return known;
}

void FontFace::noteUse(uint32_t glyph, std::u16string_view text) {
    if (seen_.empty()) {
        seen_.assign(static_cast<std::size_t>(ft_->face->num_glyphs) + 1, 0);
    }
    if (glyph < seen_.size()) {
        seen_[glyph] = 1;
    }
    // An existing entry is left alone, which keeps the first text even for ids beyond seen_, where
    // use() cannot return early.
    used_.try_emplace(glyph, text);
}

QByteArray FontFace::subset() const {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (input == nullptr) {
        return {};
    }
    // This set and the one below belong to the input and go with it. Glyph 0, the .notdef glyph,
    // is kept even when nothing drew it.
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);
    for (const auto& [glyph, text] : used_) {
        hb_set_add(glyphs, glyph);
    }
    // The document addresses glyphs by their ids in the whole font, so the subset keeps them;
    // the tables a PDF reader never uses go.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag :
         {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
          HB_TAG('k', 'e', 'r', 'n'), HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'),
          HB_TAG('M', 'A', 'T', 'H'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('D', 'S', 'I', 'G'),
          HB_TAG('h', 'd', 'm', 'x'), HB_TAG('L', 'T', 'S', 'H'), HB_TAG('V', 'D', 'M', 'X'),
          HB_TAG('g', 'a', 's', 'p'), HB_TAG('c', 'm', 'a', 'p'), HB_TAG('F', 'F', 'T', 'M')}) {
        hb_set_add(drop, tag);
    }
    hb_face_t* result = hb_subset_or_fail(hbFace_, input);
    hb_subset_input_destroy(input);
    if (result == nullptr) {
        return {};
    }
    hb_blob_t* blob = hb_face_reference_blob(result);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    QByteArray bytes(data, static_cast<qsizetype>(length));
    hb_blob_destroy(blob);
    hb_face_destroy(result);
    return bytes;
}

}  // namespace ostrivel::pdf
