// SPDX-License-Identifier: GPL-3.0-or-later
// A small real tree printed to a PDF through the QPainter device, read back with pdftotext: the
// headings, directory lines, rows, subtotals and the total come out in order and on their pages.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/fake_host.h"
#include "tests/support/fake_settings.h"
#include "tests/support/gui_application.h"
#include "tests/support/pages_run.h"
#include "tests/support/painter_page_device.h"
#include "tests/support/temp_tree.h"

namespace ostrivel::testing {
namespace {

// The pages of a PDF as `pdftotext -layout` sets them out.
QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

// The index of the first line at or after `from` that holds `text`, or -1. Runs of blanks count
// as one: pdftotext sets out the words by their positions, not by the blanks drawn.
qsizetype lineWith(const QStringList& lines, const QString& text, qsizetype from) {
    const QString wanted = text.simplified();
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (lines[i].simplified().contains(wanted)) {
            return i;
        }
    }
    return -1;
}

TEST(ListingPdf, ATreeComesOutInOrderOnItsPages) {
    ensureGuiApplication();
    TempTree tree;
    tree.file("alpha.txt", 1234);
    tree.file("beta.txt", 5);
    // Enough rows for the subdirectory to run onto a second page.
    for (int i = 0; i < 60; ++i) {
        tree.file("sub/row" + std::to_string(100 + i) + ".dat", 1);
    }
    const QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("listing.pdf"));

    FakeSettings settings;
    settings.dir = tree.rootText();
    settings.longName = false;
    FakeHost host;
    PdfFileTarget target(pdf, 300);
    PainterPageDevice device(target);
    const auto fileSystem = makePosixFileSystem();
    PagesRun engine(settings, host, device, *fileSystem);

    engine.print();

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), engine.pageState().pageNum);
    ASSERT_GE(pages.size(), 2);
    const QString root = tree.rootText();
    const QStringList first = pages[0].split(u'\n');
    QStringList inOrder = {"Directory of " + root + "/*.*",
                           "Page 1",
                           root,
                           "alpha.txt 1,234",
                           "beta.txt 5",
                           "2 files;  1,239 bytes",
                           root + "/sub",
                           "row100.dat"};
    qsizetype at = 0;
    for (const QString& text : inOrder) {
        const qsizetype found = lineWith(first, text, at);
        ASSERT_GE(found, 0) << "page 1 lacks, in order: " << text.toStdString() << "\n"
                            << pages[0].toStdString();
        at = found + 1;
    }
    // The subdirectory's rows continue under a heading that names it.
    const QStringList last = pages.back().split(u'\n');
    inOrder = {"Directory of " + root + "/sub/*.*", "Page " + QString::number(pages.size()),
               "row159.dat", "60 files;  60 bytes", "Total: 62 files;  1,299 bytes"};
    at = 0;
    for (const QString& text : inOrder) {
        const qsizetype found = lineWith(last, text, at);
        ASSERT_GE(found, 0) << "last page lacks, in order: " << text.toStdString() << "\n"
                            << pages.back().toStdString();
        at = found + 1;
    }
}

}  // namespace
}  // namespace ostrivel::testing
