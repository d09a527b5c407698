// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the listing of a whole tree, as the Print command with Include subdirectories does, and
// reports how long it took, how many rows it printed and the peak resident memory.
//
//   print_bench pdf DIR OUT.pdf   through the reference: Qt's painter on Qt's PDF writer
//   print_bench own DIR OUT.pdf [LEVEL]   through the listing's own PDF writer (libdeflate LEVEL)
//   print_bench count DIR         through a device that only counts, to time the engine alone
//
// One mode per process, so the peak memory figure is that mode's own. scripts/bench-print.sh
// runs both and the `ls -lR | enscript | ps2pdf` pipeline on the same tree.

#include <sys/resource.h>

#include <QFile>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/layout/page_sink.h"
#include "engine/layout/page_writer.h"
#include "engine/run/listing_engine.h"
#include "pdf/pdf_page_device.h"
#include "tests/support/painter_page_device.h"

namespace {

using namespace ostrivel;

struct BenchSettings : ListingSettings {
    QString dir;
    bool shortNameOn() const override { return true; }
    bool longNameOn() const override { return true; }
    bool sizeOn() const override { return true; }
    bool dateOn() const override { return true; }
    bool attributesOn() const override { return true; }
    SortField sortField() const override { return SortField::ShortName; }
    SortOrder sortOrder() const override { return SortOrder::Ascending; }
    Columns columns() const override { return Columns::One; }
    QString fontName() const override { return QStringLiteral("Liberation Sans"); }
    std::optional<int> fontSize() const override { return 10; }
    bool includeSubdirectories() const override { return true; }
    bool directoriesOnly() const override { return false; }
    QString filePattern() const override { return QStringLiteral("*.*"); }
    QString directory() const override { return dir; }
};

struct BenchHost : Host {
    void processEvents() override {}
    void setStatusText(StatusPanel, const QString&) override {}
    void refreshStatus() override {}
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    LocaleSeparators separators() const override { return {}; }
};

// Writes the listing's own PDF to a file.
class FileTarget : public JobFile {
  public:
    explicit FileTarget(const QString& path) : file_(path) {}
    Opened open() override {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("cannot write the output file");
        }
        return {&file_, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, {}), 600};
    }
    void finish() override { file_.close(); }
    void discard() noexcept override { file_.remove(); }

  private:
    QFile file_;
};

// Fixed metrics and nothing kept: what the engine costs without any drawing.
class CountingDevice : public PageDevice {
  public:
    long texts = 0;
    int pages = 0;
    void begin() override {
        open_ = true;
        pages = 1;
    }
    void newPage() override { ++pages; }
    void finish() override { open_ = false; }
    void abort() override { open_ = false; }
    bool printing() const override { return open_; }
    int pixelsX() const override { return 600; }
    int pixelsY() const override { return 600; }
    int printableWidth() const override { return 5100; }  // Letter, printable to its edges
    int printableHeight() const override { return 6600; }
    void setFontName(const QString&) override {}
    void setFontSize(int) override {}
    void setBold(bool) override {}
    void setDocumentTitle(const QString&) override {}
    void markDirectory(const QString&, int) override {}
    void drawText(int, int, const QString&) override { ++texts; }
    int textWidth(const QString& text) override { return static_cast<int>(text.size()) * 40; }
    int textHeight(const QString& text) override { return text.isEmpty() ? 0 : 100; }

  private:
    bool open_ = false;
};

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int run(PageDevice& device, const QString& dir, const char* mode) {
    BenchSettings settings;
    settings.dir = dir;
    BenchHost host;
    const auto fileSystem = makePosixFileSystem();
    ListingEngine engine(settings, host, *fileSystem);
    PageWriter writer(settings, host, device);
    PageSink pages(settings, host, writer);

    const auto start = std::chrono::steady_clock::now();
    engine.run(pages);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    const auto rows = static_cast<double>(engine.state().totals.files);
    std::printf("%s: %.0f rows, %d pages, %.3f s, %.0f rows/s, peak RSS %ld KiB\n", mode, rows,
                writer.state().pageNum, took.count(), rows / took.count(), peakResidentKiB());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s pdf DIR OUT.pdf | count DIR\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString dir = QString::fromLocal8Bit(argv[2]);
    if (mode == u"count") {
        CountingDevice device;
        return run(device, dir, "count");
    }
    if (mode == u"own" && argc >= 4) {
        FileTarget target(QString::fromLocal8Bit(argv[3]));
        const int level = argc >= 5 ? std::atoi(argv[4]) : PdfPageDevice::kDefaultCompression;
        PdfPageDevice device(target, level);
        return run(device, dir, "own");
    }
    if (mode == u"pdf" && argc >= 4) {
        testing::PdfFileTarget target(QString::fromLocal8Bit(argv[3]), 600);
        testing::PainterPageDevice device(target);
        return run(device, dir, "pdf");
    }
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
