#include "main/window_print_job.h"

#include <QPrinter>

#include "engine/errors.h"
#include "engine/page_device.h"

namespace ostrivel {

namespace {

// Stands in until the job layer is available: every job is refused.
class RefusingDevice : public PageDevice {
  public:
    void beginDoc() override { throw EngineError(QString::fromLatin1(kPrinterNotValid)); }
    void newPage() override {}
    void endDoc() override {}
    void abort() override {}
    bool printing() const override { return false; }
    int pixelsX() const override { return 600; }
    int pixelsY() const override { return 600; }
    void setFontName(const QString&) override {}
    void setFontSize(int) override {}
    void setBold(bool) override {}
    void textOut(int, int, const QString&) override {}
    int textWidth(const QString&) override { return 0; }
    int textHeight(const QString&) override { return 0; }
};

}  // namespace

struct WindowPrintJob::Impl {
    RefusingDevice device;
};

WindowPrintJob::WindowPrintJob() : impl_(std::make_unique<Impl>()) {}
WindowPrintJob::~WindowPrintJob() = default;

PageDevice& WindowPrintJob::device() {
    return impl_->device;
}

void WindowPrintJob::takeSettings(const QPrinter& printer) {
    (void)printer;
}

}  // namespace ostrivel
