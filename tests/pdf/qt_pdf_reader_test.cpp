// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own PDF reader (QtPdf, which the window's preview uses) opens the listing's PDF and reads
// its text.

#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

#include "pdf/pdf_page_device.h"
#include "tests/pdf/pdf_writer_target.h"
#include "tests/support/gui_application.h"

namespace ostrivel::testing {
namespace {

TEST(QtPdfReader, OpensTheDocumentAndReadsItsText) {
    ensureGuiApplication();
    const QTemporaryDir dir;
    // The target keeps a reference-free path of its own, but the file lives only as long as dir,
    // which removes it at the end of the test.
    PdfWriterTarget target(dir.filePath(QStringLiteral("out.pdf")));
    PdfPageDevice device(target);
    device.setFontName(QStringLiteral("Liberation Sans"));
    device.setFontSize(10);
    device.begin();
    device.drawText(300, 300, QStringLiteral("Annual Report.doc"));
    device.newPage();
    // Three Japanese characters of three UTF-8 bytes each, to show that text beyond Latin letters
    // can be read back too.
    device.drawText(300, 300, QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt"));
    device.finish();

    // Loading comes after finish(), since the target's QFile may hold buffered bytes until it is
    // closed.
    QPdfDocument document;
    ASSERT_EQ(document.load(target.path()), QPdfDocument::Error::None);
    EXPECT_EQ(document.pageCount(), 2);
    // Pages count from 0 here. Trimming leaves white space around the extracted text out of the
    // comparison.
    EXPECT_EQ(document.getAllText(0).text().trimmed(), QStringLiteral("Annual Report.doc"));
    EXPECT_EQ(document.getAllText(1).text().trimmed(),
              QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.txt"));
}

}  // namespace
}  // namespace ostrivel::testing
