// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pdf/font_face.h"
#include "pdf/pdf_output.h"
#include "pdf/stream_compressor.h"

namespace ostrivel::pdf {

// Writes a face as a composite font (Type0, Identity-H, the glyph id as CID) under the object
// number `fontObject` that the pages refer to: the subset of the used glyphs, its descriptor,
// the widths (each glyph's advance at the size it was first drawn at, so runs at that size need
// no shifts), and a ToUnicode map from each glyph to the characters it was drawn for, so text
// taken from the document (spaces included) is the text that was printed.
void embedFont(PdfOutput& out, StreamCompressor& compressor, FontFace& face, int fontObject);

// The ToUnicode CMap of `face`'s used glyphs.
std::string toUnicodeMap(const FontFace& face);

}  // namespace ostrivel::pdf
