// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace ostrivel::testing {

// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct PdfWord {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The words of a PDF as poppler reads them; empty when pdftotext fails.
std::vector<PdfWord> pdfWords(const QString& path);

}  // namespace ostrivel::testing
