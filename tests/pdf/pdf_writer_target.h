// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>

#include "engine/common/errors.h"
#include "pdf/pdf_page_device.h"

namespace ostrivel::testing {

// A job file that writes the job to a file, full-sheet with no margins unless given, and
// counts what the device asked of it. finish() keeps the file; discard() deletes it.
class PdfWriterTarget : public JobFile {
  public:
    explicit PdfWriterTarget(QString path, int pixelsPerInch = 600,
                             QPageSize::PageSizeId sheet = QPageSize::Letter,
                             QMarginsF marginsInPoints = {})
        : resolution(pixelsPerInch),
          layout(QPageSize(sheet), QPageLayout::Portrait, marginsInPoints, QPageLayout::Point),
          path_(std::move(path)) {}

    Opened open() override {
        if (failOpen) {
            throw EngineError(QString::fromLatin1(kPrinterNotValid));
        }
        ++opened;
        file_ = std::make_unique<QFile>(path_);
        if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw EngineError(QString::fromLatin1(kPrinterNotValid));
        }
        return {file_.get(), layout, resolution};
    }
    void finish() override {
        ++finished;
        file_->close();
        file_.reset();
    }
    void discard() noexcept override {
        ++discarded;
        file_.reset();
        QFile::remove(path_);
    }

    const QString& path() const { return path_; }
    int resolution;
    QPageLayout layout;
    bool failOpen = false;
    int opened = 0;
    int finished = 0;
    int discarded = 0;

  private:
    QString path_;
    std::unique_ptr<QFile> file_;
};

}  // namespace ostrivel::testing
