// Each text the QPainter device draws is a left-to-right paragraph of its own, also where the
// desktop runs right to left: a right-to-left name reads right within itself and stays in its
// field, and what follows it in the same text stays on its right.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "engine/painter_page_device.h"
#include "tests/support/pdf_file_target.h"

namespace ostrivel::testing {
namespace {

constexpr int kResolution = 300;
constexpr double kPointsPerPixel = 72.0 / kResolution;

// Puts the application's direction back however the test ends.
class RightToLeftDesktop {
  public:
    RightToLeftDesktop() : saved_(QGuiApplication::layoutDirection()) {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~RightToLeftDesktop() { QGuiApplication::setLayoutDirection(saved_); }
    RightToLeftDesktop(const RightToLeftDesktop&) = delete;
    RightToLeftDesktop& operator=(const RightToLeftDesktop&) = delete;

  private:
    Qt::LayoutDirection saved_;
};

TEST(PainterTextDirection, ArabicNameIsItsOwnLeftToRightParagraph) {
    ensureGuiApplication();
    const RightToLeftDesktop rtl;
    QTemporaryDir dir;
    PdfFileTarget target(dir.filePath(QStringLiteral("bidi.pdf")), kResolution);
    PainterPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.begin();
    // "ملف التقرير.txt": Arabic words, then the extension.
    const QString name = QString::fromUtf8(
        "\xd9\x85\xd9\x84\xd9\x81 \xd8\xa7\xd9\x84\xd8\xaa\xd9\x82\xd8\xb1\xd9\x8a\xd8\xb1.txt");
    const int x = 300;
    const int width = device.textWidth(name);
    device.drawText(x, 300, name);
    device.finish();

    const std::vector<PdfWord> words = pdfWords(target.path());
    ASSERT_FALSE(words.empty());
    const auto extension = std::find_if(words.begin(), words.end(),
                                        [](const PdfWord& w) { return w.text == u".txt"; });
    ASSERT_NE(extension, words.end());
    double left = extension->xMin;
    double right = extension->xMax;
    for (const PdfWord& w : words) {
        left = std::min(left, w.xMin);
        right = std::max(right, w.xMax);
        if (&w != &*extension) {
            EXPECT_LE(w.xMax, extension->xMin + 0.5) << w.text.toStdString();
        }
    }
    EXPECT_NEAR(left, x * kPointsPerPixel, 1.0);
    EXPECT_LE(right, (x + width) * kPointsPerPixel + 1.0);
}

}  // namespace
}  // namespace ostrivel::testing
