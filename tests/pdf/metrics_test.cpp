// SPDX-License-Identifier: GPL-3.0-or-later
// The listing's PDF device measures as Qt's PDF engine does at the same resolution, so the
// engine's layout (right-aligned sizes, cut names, columns) comes out the same through either.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/gui_application.h"
#include "tests/support/painter_page_device.h"

namespace ostrivel::testing {
namespace {

// One row of the suite. The name is the test's suffix, so it has to be unique and made of letters,
// digits or underscores only. Points and resolution together set the size in device units: 10
// points at 600 dpi is 10 * 600 / 72, about 83.
struct MetricsCase {
    const char* name;
    const char* family;
    int points;
    int resolution;
};

class PdfMetrics : public ::testing::TestWithParam<MetricsCase> {};

// Names of many kinds, paths with right-to-left names among them. Long names are split into
// adjacent literals on purpose.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)
const char* const kTexts[] = {
    "Directory of /home/ann/Documents/*.*",
    "Page 12      12/21/26  9:05pm      Sorted by Long Name",
    "Annual Report 2019.docx",
    "REPORT~1.DOC",
    "1,234,567,890",
    "01/30/20 7:28am",
    "RHSA",
    "Total: 100,000 files;  20,709,958,599 bytes",
    "iiiii lllll WWWWW mmmmm",
    "caf\u00e9 cre\u0300me bru\u0302le\u0301e.txt",  // NFC and NFD accents
    "\xce\xa9mega.dat \xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xe3\x83\x95\xe3\x82\xa1\xe3\x82\xa4\xe3\x83\xab.txt",
    "\xed\x95\x9c\xea\xb5\xad\xec\x96\xb4 \xeb\xac\xb8\xec\x84\x9c.hwp",
    "\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa (2).txt",
    "\xf0\x9f\x98\x80 smile.png",
    "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t.txt",
    "\xef\xbf\xbd broken \xef\xbf\xbd.bin",
    "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 "
    "\xd8\xa8\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa7\xd9\x84\xd9\x85.txt",
    "/home/ann/\xd7\xa2\xd7\x91\xd7\xa8\xd7\x99\xd7\xaa/2019/"
    "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 (1)",
    "file\xcc\x81 fi ffl.txt",
};
// NOLINTEND(bugprone-suspicious-missing-comma)

TEST_P(PdfMetrics, WidthsAndHeightsAreQtsAtTheSameResolution) {
    // Qt's font classes need a GUI application object, so it has to exist before the painter
    // device is made.
    ensureGuiApplication();
    const MetricsCase& c = GetParam();
    const QTemporaryDir dir;
    // Both targets get the same resolution, so the two devices measure in the same units and their
    // results can be compared without scaling.
    PdfFileTarget qtTarget(dir.filePath(QStringLiteral("qt.pdf")), c.resolution);
    PainterPageDevice qt(qtTarget);
    PdfWriterTarget ownTarget(dir.filePath(QStringLiteral("own.pdf")), c.resolution);
    PdfPageDevice own(ownTarget);
    // The casts give the list one element type, as the two pointer types differ. Family and size
    // are set before begin, and both devices get the same calls in the same order.
    for (PageDevice* device : {static_cast<PageDevice*>(&qt), static_cast<PageDevice*>(&own)}) {
        device->setFontName(QString::fromLatin1(c.family));
        device->setFontSize(c.points);
        device->begin();
    }
    // Weight changes while both jobs are open, and on both devices together, so each text is
    // measured in regular and then in bold within one document.
    for (const bool bold : {false, true}) {
        qt.setBold(bold);
        own.setBold(bold);
        for (const char* utf8 : kTexts) {
            const QString text = QString::fromUtf8(utf8);
            // There is no tolerance: right alignment and cutting work from these numbers, so even
            // one unit of difference could move a column or cut a name elsewhere.
            EXPECT_EQ(own.textWidth(text), qt.textWidth(text))
                << text.toStdString() << (bold ? " (bold)" : "");
            EXPECT_EQ(own.textHeight(text), qt.textHeight(text))
                << text.toStdString() << (bold ? " (bold)" : "");
        }
    }
    // Nothing was drawn, so both jobs are dropped instead of finished.
    qt.abort();
    own.abort();
}

// The rows vary face, size and resolution. At 72 dpi a point is one unit, so 7 points is just 7
// units and rounding weighs most there; 9 points at 1200 dpi is 150 units.
INSTANTIATE_TEST_SUITE_P(
    Fonts, PdfMetrics,
    ::testing::Values(MetricsCase{"LiberationSans10At600", "Liberation Sans", 10, 600},
                      MetricsCase{"LiberationSans8At600", "Liberation Sans", 8, 600},
                      MetricsCase{"LiberationSans12At300", "Liberation Sans", 12, 300},
                      MetricsCase{"LiberationSerif11At600", "Liberation Serif", 11, 600},
                      MetricsCase{"LiberationMono9At1200", "Liberation Mono", 9, 1200},
                      MetricsCase{"DejaVuSans10At600", "DejaVu Sans", 10, 600},
                      MetricsCase{"DejaVuSerif7At72", "DejaVu Serif", 7, 72},
                      MetricsCase{"WenQuanYiMicroHei10At600", "WenQuanYi Micro Hei", 10, 600},
                      MetricsCase{"Symbola10At600", "Symbola", 10, 600}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace ostrivel::testing
