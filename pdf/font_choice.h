// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

#include "pdf/font_face.h"

namespace ostrivel::pdf {

// The faces of a document, each opened once however many styles and fallbacks lead to it, so
// each becomes one embedded font.
class FontLibrary {
  public:
    // The face at `index` of `file`, opened on first use; nullptr when it cannot be read.
    FontFace* face(const QByteArray& file, int index);
    const std::vector<std::unique_ptr<FontFace>>& faces() const { return faces_; }

  private:
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, FontFace*> byKey_;
};

// One style of a family as fontconfig resolves it: the face the family gives for the style, and
// the faces fontconfig ranks after it, each tried in turn for a character the first lacks, as
// Qt's font engine does.
class FontChoice {
  public:
    // The face fontconfig matches for `family` in the regular or bold style, with its fallbacks.
    FontChoice(FontLibrary& library, const QString& family, bool bold);
    ~FontChoice();
    FontChoice(const FontChoice&) = delete;
    FontChoice& operator=(const FontChoice&) = delete;

    // nullptr when fontconfig gives no readable face at all.
    FontFace* primary() const { return primary_; }
    // The first face that has a glyph for the character; the primary face when none has.
    FontFace* faceFor(char32_t character);

  private:
    struct Candidate {
        QByteArray file;
        int index = 0;
        void* charset = nullptr;  // FcCharSet*, owned by the sorted set
    };
    FontFace* fallbackFor(char32_t character);

    FontLibrary& library_;
    FontFace* primary_ = nullptr;
    void* sorted_ = nullptr;  // FcFontSet*
    std::vector<Candidate> candidates_;
    std::unordered_map<char32_t, FontFace*> fallbacks_;
};

}  // namespace ostrivel::pdf
