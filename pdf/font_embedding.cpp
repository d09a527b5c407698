// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/font_embedding.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "pdf/pdf_syntax.h"

namespace ostrivel::pdf {

namespace {

// Writes one font face into the PDF as five linked objects: the subset font program, its
// descriptor, the CID font with the widths, the map back to text, and the Type 0 font that ties
// them together. Text in this font is coded by glyph number, so the widths and the text map are
// both keyed by the glyphs the face has recorded as used. Those records must therefore be complete
// before embedFont() runs, as a glyph used later would be missing from the tables.
std::vector<uint32_t> usedGlyphs(const FontFace& face) {
    std::vector<uint32_t> glyphs;
    glyphs.reserve(face.used().size());
    for (const auto& [glyph, text] : face.used()) {
        glyphs.push_back(glyph);
    }
    // Ascending order lets widths() find runs of neighbouring glyphs, and gives subsetTag() the
    // same sequence for the same set of glyphs.
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

// Six capital letters that name this subset, from the glyphs it holds.
std::string subsetTag(const std::vector<uint32_t>& glyphs) {
    uint64_t hash = 1469598103934665603ULL;
    for (const uint32_t g : glyphs) {
        hash = (hash ^ g) * 1099511628211ULL;
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // The remainder 0 to 25 picks A to Z, and the division below moves on to the next letter.
        tag.push_back(static_cast<char>('A' + hash % 26));
        hash /= 26;
    }
    return tag + '+';
}

void appendWidth(std::string& out, FontFace& face, uint32_t glyph) {
    appendThousandths(out, face.documentWidth(glyph));
}

// Builds the /W array, where each run of consecutive glyphs is written as its first number and a
// list of widths. Glyphs 3, 4, 5 and 9 give [3[a b c]9[d]]; no glyphs give [].
std::string widths(FontFace& face, const std::vector<uint32_t>& glyphs) {
    std::string w = "[";
    for (std::size_t i = 0; i < glyphs.size();) {
        appendInteger(w, glyphs[i]);
        w += '[';
        std::size_t j = i;
        do {
            if (j > i) {
                w += ' ';
            }
            appendWidth(w, face, glyphs[j]);
            // The first pass runs untested, so j is at least i + 1 when the condition looks at
            // glyphs[j - 1].
            ++j;
        } while (j < glyphs.size() && glyphs[j] == glyphs[j - 1] + 1);
        w += ']';
        i = j;
    }
    return w + ']';
}

std::string descriptor(const FontFace& face, const std::string& name, int fontFile) {
    const std::vector<int> box = face.designBox();
    std::string d = "<</Type/FontDescriptor/FontName/" + name + "/Flags ";
    // Flag 4 marks the font as symbolic, since its codes are not a standard Latin set; 1 is added
    // for a fixed pitch.
    appendInteger(d, face.fixedPitch() ? 5 : 4);
    d += "/FontBBox[";
    for (std::size_t i = 0; i < box.size(); ++i) {
        if (i > 0) {
            d += ' ';
        }
        // Design units become thousandths of an em: 1536 in a face of 2048 units per em gives 750.
        // The ascent, descent and cap height below are scaled the same way.
        appendNumber(d, box[i] * 1000.0 / face.unitsPerEm(), 3);
    }
    d += "]/ItalicAngle ";
    appendInteger(d, face.designItalicAngle());
    d += "/Ascent ";
    appendNumber(d, face.designAscender() * 1000.0 / face.unitsPerEm(), 6);
    d += "/Descent ";
    appendNumber(d, face.designDescender() * 1000.0 / face.unitsPerEm(), 6);
    d += "/CapHeight ";
    appendNumber(d, face.designCapHeight() * 1000.0 / face.unitsPerEm(), 3);
    d += "/StemV 80";
    d += face.isCff() ? "/FontFile3 " : "/FontFile2 ";
    appendInteger(d, fontFile);
    d += " 0 R>>";
    return d;
}

}  // namespace

std::string toUnicodeMap(const FontFace& face) {
    const std::vector<uint32_t> glyphs = usedGlyphs(face);
    std::string map =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    std::vector<uint32_t> mapped;
    for (const uint32_t g : glyphs) {
        // The missing-glyph box stands for no text.
        if (g != 0 && !face.used().at(g).empty()) {
            mapped.push_back(g);
        }
    }
    // A bfchar block may hold at most 100 entries, so 250 glyphs are written as blocks of 100, 100
    // and 50.
    for (std::size_t i = 0; i < mapped.size(); i += 100) {
        const std::size_t end = std::min(mapped.size(), i + 100);
        appendInteger(map, static_cast<int64_t>(end - i));
        map += " beginbfchar\n";
        for (std::size_t j = i; j < end; ++j) {
            map += '<';
            appendHex4(map, mapped[j]);
            map += "><";
            // The text is written as UTF-16 units of four hex digits: a ligature standing for "fi"
            // gives 00660069, and a character beyond U+FFFF gives its surrogate pair.
            for (const char16_t unit : face.used().at(mapped[j])) {
                appendHex4(map, unit);
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    map += "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
    return map;
}

// `fontObject` is the number the caller has set aside for the font; the other four are reserved
// here, each before the object that refers to it is written.
void embedFont(PdfOutput& out, StreamCompressor& compressor, FontFace& face, int fontObject) {
    const std::vector<uint32_t> glyphs = usedGlyphs(face);
    const std::string name = subsetTag(glyphs) + face.postScriptName().toStdString();
    const QByteArray program = face.subset();

    const int fontFile = out.reserve();
    std::string fileEntries = "/Filter/FlateDecode";
    if (face.isCff()) {
        fileEntries += "/Subtype/OpenType";
    } else {
        fileEntries += "/Length1 ";
        // This is the length of the font program before compression, so it is taken from `program`
        // and not from the compressed stream.
        appendInteger(fileEntries, program.size());
    }
    out.writeStream(
        fontFile, fileEntries,
        compressor.compress({program.constData(), static_cast<std::size_t>(program.size())}));

    const int descriptorObject = out.reserve();
    out.beginObject(descriptorObject);
    out << descriptor(face, name, fontFile);
    out.endObject();

    const int cidFont = out.reserve();
    out.beginObject(cidFont);
    out << (face.isCff() ? "<</Type/Font/Subtype/CIDFontType0/BaseFont/"
                         : "<</Type/Font/Subtype/CIDFontType2/BaseFont/")
        << name << "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
        << "/FontDescriptor ";
    out.reference(descriptorObject);
    if (!face.isCff()) {
        // Glyph numbers are used directly as indexes into the TrueType program, so the subset must
        // keep the face's own numbering.
        out << "/CIDToGIDMap/Identity";
    }
    // Glyph 0, the missing-glyph box, sets the width of any glyph the /W array does not list.
    std::string defaultWidth;
    appendWidth(defaultWidth, face, 0);
    out << "/DW " << defaultWidth << "/W " << widths(face, glyphs) << ">>";
    out.endObject();

    const int toUnicode = out.reserve();
    out.writeStream(toUnicode, "/Filter/FlateDecode", compressor.compress(toUnicodeMap(face)));

    out.beginObject(fontObject);
    out << "<</Type/Font/Subtype/Type0/BaseFont/" << name
        << "/Encoding/Identity-H/DescendantFonts[";
    out.reference(cidFont);
    out << "]/ToUnicode ";
    out.reference(toUnicode);
    out << ">>";
    out.endObject();
}

}  // namespace ostrivel::pdf
