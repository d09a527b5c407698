// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/font_choice.h"

#include <fontconfig/fontconfig.h>

#include <cstring>

namespace ostrivel::pdf {

// Finds the font faces a document's text is drawn with. A FontChoice asks fontconfig for a ranked
// list, keeps the entries that can be embedded, and opens the best one as its primary face; the
// others are opened only when a character needs them. All opening goes through the FontLibrary,
// which owns the faces and hands out plain pointers, so the library must outlive its choices and
// the pointers they return.
FontFace* FontLibrary::face(const QByteArray& file, int index) {
    // The null byte keeps path and index apart: without it, file "a1" with index 2 and file "a"
    // with index 12 would both give "a12".
    const std::string key = file.toStdString() + std::string(1, 0) + std::to_string(index);
    if (const auto found = byKey_.find(key); found != byKey_.end()) {
        return found->second;
    }
    QString error;
    std::unique_ptr<FontFace> opened = FontFace::open(file, index, error);
    FontFace* face = opened.get();
    if (opened) {
        faces_.push_back(std::move(opened));
    }
    // A failed open is recorded as nullptr too, so an unreadable file is tried only once.
    byKey_.emplace(key, face);
    return face;
}

namespace {

// Only outline faces in an OpenType file can be embedded as subsets: no bitmap or colour faces
// (their glyphs have no outlines a PDF can carry), no Type 1 files.
bool embeddable(FcPattern* font) {
    FcBool outline = FcFalse;
    // A pattern that does not state the outline or colour property passes these two tests, but one
    // without a font format is refused below.
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) {
        return false;
    }
    FcBool color = FcFalse;
    if (FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color) {
        return false;
    }
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return false;
    }
    const char* text = reinterpret_cast<const char*>(format);
    return std::strcmp(text, "TrueType") == 0 || std::strcmp(text, "CFF") == 0;
}

// The caller destroys the pattern. Both substitutions must be done before sorting: they add the
// configured aliases and defaults that the ranking relies on.
FcPattern* stylePattern(const QString& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

}  // namespace

FontChoice::FontChoice(FontLibrary& library, const QString& family, bool bold) : library_(library) {
    FcPattern* pattern = stylePattern(family, bold);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    // Kept until the destructor, because the candidates' charsets point into this set; the file
    // names are copied.
    sorted_ = sorted;
    if (sorted == nullptr) {
        return;
    }
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* charset = nullptr;
        if (!embeddable(font) || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        FcPatternGetCharSet(font, FC_CHARSET, 0, &charset);
        candidates_.push_back({QByteArray(reinterpret_cast<const char*>(file)), index, charset});
    }
    // The best match that opens is the style's face; the rest are its fallbacks.
    while (!candidates_.empty() && primary_ == nullptr) {
        primary_ = library_.face(candidates_.front().file, candidates_.front().index);
        // Each entry tried is removed, whether it opened or not, so candidates_ ends up holding
        // only those ranked after the primary face.
        candidates_.erase(candidates_.begin());
    }
}

FontChoice::~FontChoice() {
    if (sorted_ != nullptr) {
        FcFontSetDestroy(static_cast<FcFontSet*>(sorted_));
    }
}

FontFace* FontChoice::faceFor(char32_t character) {
    if (primary_ == nullptr || primary_->covers(character)) {
        return primary_;
    }
    const auto known = fallbacks_.find(character);
    if (known != fallbacks_.end()) {
        return known->second;
    }
    FontFace* face = fallbackFor(character);
    // The primary face is remembered as well when no fallback has the character, so the whole list
    // is searched once per character at most.
    fallbacks_.emplace(character, face);
    return face;
}

FontFace* FontChoice::fallbackFor(char32_t character) {
    for (const Candidate& candidate : candidates_) {
        // The charset rules a candidate out without opening its file. One without a charset is
        // opened and asked directly, and covers() has the last word in either case.
        if (candidate.charset != nullptr &&
            !FcCharSetHasChar(static_cast<FcCharSet*>(candidate.charset), character)) {
            continue;
        }
        FontFace* face = library_.face(candidate.file, candidate.index);
        if (face != nullptr && face->covers(character)) {
            return face;
        }
    }
    return primary_;
}

}  // namespace ostrivel::pdf
