// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/window_export.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <array>

#include "engine/run/print_engine.h"
#include "exports/job_export_target.h"
#include "exports/make_export_sink.h"
#include "print/print_job.h"
#include "window/off_thread_call.h"

namespace ostrivel {

namespace {

constexpr std::array kExportFormats = {ExportFormat::Csv, ExportFormat::Html, ExportFormat::Json,
                                       ExportFormat::Text};

// The format's filter as the save dialog shows it, in the window's language.
QString shownFilter(ExportFormat format) {
    return QCoreApplication::translate("ostrivel::ExportFormat",
                                       formatFilter(format).toUtf8().constData());
}

}  // namespace

ExportChoice exportChoiceFor(const QString& fileName, const QString& selectedFilter) {
    const std::optional<ExportFormat> named = formatOfFileName(fileName);
    if (named && *named != ExportFormat::Pdf) {
        return {fileName, *named};
    }
    ExportFormat format = ExportFormat::Csv;
    for (const ExportFormat f : kExportFormats) {
        if (shownFilter(f) == selectedFilter) {
            format = f;
        }
    }
    return {fileName + u'.' + formatExtension(format), format};
}

std::optional<ExportChoice> chooseExportWithDialog(QWidget* parent, const QString& suggested) {
    QStringList filters;
    for (const ExportFormat f : kExportFormats) {
        filters << shownFilter(f);
    }
    QString selected = filters.front();
    if (const std::optional<ExportFormat> named = formatOfFileName(suggested)) {
        selected = shownFilter(*named);
    }
    const QString name = QFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("ostrivel::WindowExport", "Export Listing"), suggested,
        filters.join(QStringLiteral(";;")), &selected);
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return exportChoiceFor(name, selected);
}

struct WindowExport::Impl {
    Impl() {
        job.setHandOverRunner([](const std::function<void()>& deliver) { callOffThread(deliver); });
    }
    PrintJob job;
};

WindowExport::WindowExport() : impl_(std::make_unique<Impl>()) {}
WindowExport::~WindowExport() = default;

std::optional<qint64> WindowExport::run(PrintEngine& engine, const ListingSettings& settings,
                                        Host& host, const ExportChoice& choice) {
    PrintJobOptions options;
    options.destination = JobDestination::File;
    options.fileName = choice.fileName;
    impl_->job.setOptions(options);
    JobExportTarget target(impl_->job);
    const std::unique_ptr<ExportSink> sink = makeExportSink(choice.format, settings, host, target);
    engine.exportListing(*sink);
    if (engine.state().cancelled || !impl_->job.delivered()) {
        return std::nullopt;
    }
    return static_cast<qint64>(engine.state().totals.files);
}

void WindowExport::cancelHandOver() {
    impl_->job.cancelHandOver();
}

}  // namespace ostrivel
