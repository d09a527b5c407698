/*
 * Gives print tests a real PDF to look into: a paint target that writes a job through QPdfWriter,
 * and a reader that gets the words and their boxes back out through pdftotext. open() builds a
 * fresh writer from the current resolution and layout and lends it to the caller; the target keeps
 * ownership, so that pointer is dead after finish() or discard(). Destroying the writer is what
 * closes the file, so read the words only after finish().
 */
#include "tests/support/pdf_file_target.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <utility>

#include "engine/errors.h"

namespace ostrivel::testing {

void ensureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        // Run straight from a shell, the tests still need no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // QGuiApplication holds on to argc and argv for its whole life, so these are static, not
        // locals that would be gone on return.
        static int argc = 1;
        static char name[] = "ostrivel_tests";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);  // NOLINT: lives as long as the process
    }
}

PdfFileTarget::PdfFileTarget(QString path, int pixelsPerInch, QMarginsF marginsInPoints,
                             QPageSize::PageSizeId sheet)
    : resolution(pixelsPerInch),
      layout(QPageSize(sheet), QPageLayout::Portrait, marginsInPoints, QPageLayout::Point),
      path_(std::move(path)) {}

PdfFileTarget::~PdfFileTarget() {
    writer_.reset();
}

QPagedPaintDevice* PdfFileTarget::open() {
    if (failOpen) {
        throw EngineError(QString::fromLatin1(kPrinterNotValid));
    }
    // Counted past the failure check, so an open() that throws leaves `opened` and the writer as
    // they were.
    ++opened;
    writer_ = std::make_unique<QPdfWriter>(path_);
    writer_->setResolution(resolution);
    writer_->setPageLayout(layout);
    return writer_.get();
}

void PdfFileTarget::finish() {
    ++finished;
    writer_.reset();
}

void PdfFileTarget::discard() noexcept {
    ++discarded;
    // The writer goes before the file does, so nothing still holds the file when its name is
    // removed.
    writer_.reset();
    QFile::remove(path_);
}

std::vector<PdfWord> pdfWords(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A pdftotext that cannot be started or runs longer than 60000 ms makes waitForFinished()
    // false, so both end in the same empty list as a non-zero exit.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression token(QStringLiteral(
        R"re(<page\b|<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(u"<page")) {
            ++page;
            continue;
        }
        PdfWord word;
        word.page = page;
        word.xMin = m.captured(1).toDouble();
        word.yMin = m.captured(2).toDouble();
        word.xMax = m.captured(3).toDouble();
        word.yMax = m.captured(4).toDouble();
        word.text = m.captured(5);
        words.push_back(word);
    }
    return words;
}

}  // namespace ostrivel::testing
