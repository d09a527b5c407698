// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QMarginsF>
#include <optional>

namespace ostrivel {

// Which way a queue turns a landscape page onto an upright sheet: a quarter counter-clockwise
// (the PPD's "*LandscapeOrientation: Plus90", IPP's landscape), so that the page's top lies
// along the sheet's left edge, or a quarter clockwise ("Minus90", reverse-landscape), so that
// it lies along the sheet's right edge.
enum class LandscapeDirection { Plus90, Minus90 };

// How CUPS's filters turn each page of a job onto its sheet: first as the job's
// orientation-requested or landscape option asks (the queue's saved options travel with every
// job), then, where the page's shape still differs from the sheet's, by the queue's landscape
// direction once more.
class PageTurn {
  public:
    // From the job's options as libcups keeps them (null where an option is not set):
    // orientation-requested as IPP's number or keyword, landscape as a boolean's text.
    static PageTurn asked(const char* orientationRequested, const char* landscape);

    // Whether the queue's landscape direction takes part for a page of that shape on a sheet of
    // that shape; when it does not, the direction given to quarterTurns makes no difference.
    bool dependsOnDirection(bool pageWide, bool sheetWide) const;
    // The quarter turns counter-clockwise, 0 to 3, from the page to the sheet.
    int quarterTurns(bool pageWide, bool sheetWide, LandscapeDirection direction) const;

  private:
    int turns_ = 0;                // what orientation-requested asks for
    bool landscapeAsked_ = false;  // the landscape option: the queue's direction
};

// The margins of a page turned by `quarterTurns` counter-clockwise onto a sheet with `onSheet`
// margins, each on the page's own left, top, right and bottom.
QMarginsF marginsOnPage(const QMarginsF& onSheet, int quarterTurns);

// The direction that the PPD `ppd` names on its *LandscapeOrientation line, as libcups' PPD reader
// takes it for CUPS's filters: Plus90 only where the last such line says so, Minus90 for any
// other value and for a PPD without the line. Nothing when `ppd` is no PPD.
std::optional<LandscapeDirection> ppdLandscapeDirection(QByteArrayView ppd);

}  // namespace ostrivel
