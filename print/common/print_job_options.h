// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

namespace ostrivel {

// Where a finished print job goes.
enum class JobDestination {
    DefaultQueue,  // the printing system's default queue
    Queue,         // the CUPS queue named in `queue` ("name" or "name/instance")
    File,          // a PDF under `fileName`
};

enum class Sides { OneSided, TwoSidedLongEdge, TwoSidedShortEdge };

// Everything a print job needs to know about its printer and paper, taken from the print dialog
// (optionsFromPrinter) or from the command line.
struct PrintJobOptions {
    JobDestination destination = JobDestination::DefaultQueue;
    QString queue;
    QString fileName;

    // The sheet, its orientation and the margins of its printable area. The engine's origin is
    // the top-left corner of the printable area.
    QPageLayout pageLayout{QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};
    // For a queue: take the printable area from the queue when the job opens, the margins it has
    // for pageLayout's sheet, or, unless paperAsked, its default paper with that paper's margins.
    // pageLayout's orientation stays. A file keeps pageLayout as it is.
    bool sheetFromQueue = false;
    bool paperAsked = true;
    // Pixels per inch of the job's paint device, in both directions.
    int resolution = 600;

    // Job options handed to the printer queue; a file destination ignores them.
    int copies = 1;
    bool collate = true;
    bool reverseOrder = false;  // the last page first
    Sides sides = Sides::OneSided;

    // The job's document name; the print run sets none.
    QString title;
};

}  // namespace ostrivel
