// SPDX-License-Identifier: GPL-3.0-or-later
// Scan and ordering of flat directories of 1,000, 100,000 and 1,000,000 generated files.
// The directories are made once under $TMPDIR (or /tmp) and removed when the program ends.
// Peak resident memory is reported as the counter peak_rss_MB (the whole process so far).
//
// With --scan-tree=DIR it instead scans and orders every directory of the tree below DIR once,
// as a print run does but without printing, prints the files and bytes found and exits; so
// scripts/bench-scan.sh can time the whole scan against find(1). With --make-flat=DIR:N it
// makes DIR (which must not exist) holding N empty files named as the benchmarks name them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/listing/row_order.h"
#include "engine/listing/scan.h"
#include "engine/read_ahead/read_ahead.h"

namespace {

using namespace ostrivel;

// Names in the styles a real directory mixes: 8.3 names, long names with blanks, lower-case
// Unix names, several dots, hidden files, non-ASCII.
std::string nameOf(long i) {
    const std::string n = std::to_string(i);
    switch (i % 6) {
        case 0:
            return "F" + n + ".TXT";
        case 1:
            return "Annual Report " + n + ".docx";
        case 2:
            return "notes_" + n + ".c";
        case 3:
            return "archive-" + n + ".tar.gz";
        case 4:
            return ".config" + n;
        default:
            return "caf\xc3\xa9 men\xc3\xba " + n + ".pdf";
    }
}

class Trees {
  public:
    ~Trees() {
        for (const auto& [count, dir] : dirs_) {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    }
    const std::string& flat(long count) {
        auto& dir = dirs_[count];
        if (dir.empty()) {
            const char* base = std::getenv("TMPDIR");
            std::string pattern =
                std::string(base && *base ? base : "/tmp") + "/ostrivel-bench-XXXXXX";
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::abort();
            }
            dir = pattern;
            fill(dir, count);
        }
        return dir;
    }
    static void fill(const std::string& dir, long count) {
        const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        for (long i = 0; i < count; ++i) {
            const int fd = ::openat(dirFd, nameOf(i).c_str(), O_WRONLY | O_CREAT, 0644);
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::close(dirFd);
    }

  private:
    std::map<long, std::string> dirs_;
};

Trees& trees() {
    static Trees instance;
    return instance;
}

struct Settings : ListingSettings {
    SortField field = SortField::ShortName;
    bool shortNameOn() const override { return true; }
    bool longNameOn() const override { return true; }
    bool sizeOn() const override { return true; }
    bool dateOn() const override { return true; }
    bool attributesOn() const override { return true; }
    SortField sortField() const override { return field; }
    SortOrder sortOrder() const override { return SortOrder::Ascending; }
    Columns columns() const override { return Columns::One; }
    QString fontName() const override { return {}; }
    std::optional<int> fontSize() const override { return 10; }
    bool includeSubdirectories() const override { return false; }
    bool directoriesOnly() const override { return false; }
    QString filePattern() const override { return QStringLiteral("*.*"); }
    QString directory() const override { return QStringLiteral("/"); }
};

void reportPeak(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The whole scan: enumeration, one lookup per file, names, keys and counts.
void BM_Scan(benchmark::State& state) {
    const std::string& dir = trees().flat(state.range(0));
    auto fs = makePosixFileSystem();
    Settings settings;
    settings.field = static_cast<SortField>(state.range(1));
    const Collator collator = Collator::forLocale("");
    RowStore store;
    for (auto _ : state) {
        const ScanResult result =
            scanDirectory(*fs, makeTopSearchPath(QString::fromStdString(dir), "*.*"), settings,
                          FileFacts{}, collator, store);
        benchmark::DoNotOptimize(result.status);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    reportPeak(state);
}

// The ordering alone, on rows in scan order.
void BM_Order(benchmark::State& state) {
    const std::string& dir = trees().flat(state.range(0));
    auto fs = makePosixFileSystem();
    Settings settings;
    settings.field = static_cast<SortField>(state.range(1));
    const Collator collator = Collator::forLocale("");
    RowStore scanned;
    scanDirectory(*fs, makeTopSearchPath(QString::fromStdString(dir), "*.*"), settings, FileFacts{},
                  collator, scanned);
    RowStore store;
    for (auto _ : state) {
        state.PauseTiming();
        store = scanned;
        state.ResumeTiming();
        orderRows(store, SortOrder::Ascending);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    reportPeak(state);
}

constexpr int64_t arg(SortField field) {
    return static_cast<int64_t>(field);
}

// Sort fields: Short Name (collation keys), Size (fixed-width numbers).
BENCHMARK(BM_Scan)
    ->ArgsProduct({{1000, 100000, 1000000}, {arg(SortField::ShortName), arg(SortField::Size)}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_Order)
    ->ArgsProduct({{1000, 100000, 1000000},
                   {arg(SortField::ShortName), arg(SortField::Extension), arg(SortField::Size),
                    arg(SortField::DateTime)}})
    ->Unit(benchmark::kMillisecond);

// Every directory below `path`: its files scanned and ordered, then the subdirectories a print
// run enters (no links, no hidden ones), depth first.
Counts scanTree(FileSystem& fs, const SearchPath& path, const ListingSettings& settings,
                const Collator& collator, RowStore& store) {
    const ScanResult scan = scanDirectory(fs, path, settings, FileFacts{}, collator, store);
    Counts total;
    if (scan.status == OpenStatus::Opened) {
        orderRows(store, SortOrder::Ascending);
        total = store.counts;
    }
    const OpenResult subdirectories = fs.openForSubdirectories(path);
    if (!subdirectories.enumeration) {
        return total;
    }
    DirEntry entry;
    while (subdirectories.enumeration->next(entry)) {
        if (!isWalkedSubdirectory(entry)) {
            continue;
        }
        total += scanTree(fs,
                          makeSubSearchPath(directoryPrefix(path.text), path.userPattern,
                                            subdirectories.enumeration->fd(), entry.rawName),
                          settings, collator, store);
    }
    return total;
}

int scanTreeMain(const char* dir) {
    // Each directory read once for its listing and the walk below it, on one thread, as a print
    // run with one job reads it.
    const auto posix = makePosixFileSystem();
    ReadAheadFileSystem fs(*posix, readAheadBounds(ReaderCount::callerOnly()));
    const ReadAheadRun run(fs);
    const Settings settings;
    const Collator collator = Collator::forLocale("");
    RowStore store;
    const Counts total = scanTree(fs, makeTopSearchPath(QString::fromLocal8Bit(dir), "*.*"),
                                  settings, collator, store);
    std::printf("%lld files, %lld bytes\n", static_cast<long long>(total.files),
                static_cast<long long>(total.bytes));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kScanTree = "--scan-tree=";
    if (argc == 2 && std::strncmp(argv[1], kScanTree, std::strlen(kScanTree)) == 0) {
        return scanTreeMain(argv[1] + std::strlen(kScanTree));
    }
    constexpr const char* kMakeFlat = "--make-flat=";
    if (argc == 2 && std::strncmp(argv[1], kMakeFlat, std::strlen(kMakeFlat)) == 0) {
        const std::string request = argv[1] + std::strlen(kMakeFlat);
        const auto colon = request.rfind(':');
        const std::string dir = request.substr(0, colon);
        if (colon == std::string::npos || ::mkdir(dir.c_str(), 0755) != 0) {
            std::fprintf(stderr, "usage: --make-flat=NEWDIR:FILES\n");
            return 1;
        }
        Trees::fill(dir, std::stol(request.substr(colon + 1)));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
