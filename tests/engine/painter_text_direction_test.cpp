// SPDX-License-Identifier: GPL-3.0-or-later
// Each text the QPainter device draws is a left-to-right paragraph of its own, also where the
// desktop runs right to left: a right-to-left name reads right within itself and stays in its
// field, and what follows it in the same text stays on its right.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>

#include "tests/support/gui_application.h"
#include "tests/support/painter_page_device.h"
#include "tests/support/pdf_words.h"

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

// Arabic letters take their joined forms, which are narrower than the same letters standing
// alone; text of other scripts keeps the width of its letters added up.
TEST(PainterTextDirection, ArabicLettersJoin) {
    ensureGuiApplication();
    QTemporaryDir dir;
    PdfFileTarget target(dir.filePath(QStringLiteral("join.pdf")), kResolution);
    PainterPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.begin();
    const auto lettersAlone = [&](const QString& word) {
        int sum = 0;
        for (const QChar c : word) {
            sum += device.textWidth(QString(c));
        }
        return sum;
    };
    const QString arabic = QString::fromUtf8("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85");  // "سلام"
    EXPECT_LT(device.textWidth(arabic), lettersAlone(arabic) - 10);
    const QString latin = QStringLiteral("office");
    EXPECT_EQ(device.textWidth(latin), lettersAlone(latin));
    device.abort();
}

// Where the glyphs of a text lie on the sheet, from the words pdftotext reads. Joined Arabic
// letters read back as their presentation forms, which compatibility normalization undoes.
struct Extent {
    double left = 1e9;
    double right = -1e9;
};

Extent extentOf(const std::vector<PdfWord>& words, const QString& anyOf) {
    Extent extent;
    for (const PdfWord& w : words) {
        const QString text = w.text.normalized(QString::NormalizationForm_KC);
        if (std::any_of(anyOf.begin(), anyOf.end(), [&](QChar c) { return text.contains(c); })) {
            extent.left = std::min(extent.left, w.xMin);
            extent.right = std::max(extent.right, w.xMax);
        }
    }
    return extent;
}

// In "/tmp/ملف 2/مجلد/*.*" the plain bidirectional rules join the two Arabic names, the digit
// and the slash between them into one right-to-left run, which puts the second name left of
// the first. Each name stays in its place from left to right.
TEST(PainterTextDirection, NamesOfAPathKeepTheirOrder) {
    ensureGuiApplication();
    QTemporaryDir dir;
    PdfFileTarget target(dir.filePath(QStringLiteral("path.pdf")), kResolution);
    PainterPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.begin();
    const QString first = QString::fromUtf8("\xd9\x85\xd9\x84\xd9\x81 2");         // "ملف 2"
    const QString second = QString::fromUtf8("\xd9\x85\xd8\xac\xd9\x84\xd8\xaf");  // "مجلد"
    const QString path = QStringLiteral("/tmp/") + first + u'/' + second + QStringLiteral("/*.*");
    const int width = device.textWidth(path);
    device.drawText(300, 300, path);
    device.finish();

    const std::vector<PdfWord> words = pdfWords(target.path());
    // Letters only one of the two names has: "ف" and "2" in the first, "ج" and "د" in the second.
    const Extent firstName = extentOf(words, QString::fromUtf8("\xd9\x81"
                                                               "2"));
    const Extent secondName = extentOf(words, QString::fromUtf8("\xd8\xac\xd8\xaf"));
    ASSERT_LT(firstName.left, firstName.right);
    ASSERT_LT(secondName.left, secondName.right);
    EXPECT_LT(firstName.right, secondName.left + 0.5);
    const Extent all = extentOf(words, path);
    EXPECT_LE(all.right, (300 + width) * kPointsPerPixel + 1.0);
}

}  // namespace
}  // namespace ostrivel::testing
