// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "engine/common/counts.h"
#include "engine/fs/search_path.h"
#include "engine/layout/page_device.h"
#include "engine/layout/page_state.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"

namespace ostrivel {

// The pages of a job: owns the page state (metrics, position, page number) and draws on
// the device what belongs to the page rather than to a directory: the measurement when a job
// opens, the heading, the page breaks and the total line. It lives as long as its engine, so
// the state carries over from run to run. The settings, host and device are borrowed.
class PageWriter {
  public:
    PageWriter(const ListingSettings& settings, Host& host, PageDevice& device);

    PageState& state() { return state_; }
    const PageState& state() const { return state_; }
    PageDevice& device() { return device_; }

    // Fills the page metrics and resets the page number for a job just opened.
    void measure();
    // The two heading lines of a page naming `path`, leaving the position below them.
    void printPageHeading(const SearchPath& path);
    // A line that would stand at or below the bottom limit goes to a new page under a heading
    // naming `path`; every line that moves down the page, the total line included, asks first.
    void newPageIfAtBottom(const SearchPath& path);
    // Lines from the current one down to `lastY` go on one page: a new page first where the
    // last would stand at or below the bottom limit, unless the page holds nothing yet below
    // its heading (lines taller than a page then run on over the next).
    void newPageIfBelow(const SearchPath& path, int lastY);
    // Lines of `text` as printLine breaks it.
    QStringList linesOf(const QString& text, bool bold);
    // The run's total, in bold, a line below the last block.
    void printTotalLine(const SearchPath& top, const Counts& totals);
    // A line of `text` at the left margin on the current line, in bold or not. Text wider than
    // the row goes on in further lines below it, each asking for a new page first like any line
    // (the style is set again under a new page's heading); the position is left on its last line.
    void printLine(const SearchPath& path, const QString& text, bool bold);

  private:
    void measureLongNameWidth();
    void printHeadingLines(const QStringList& lines);
    void moveDownInHeading(int lines);

    const ListingSettings& settings_;
    Host& host_;
    PageDevice& device_;
    PageState state_;
    int bodyTop_ = 0;  // where the current page's first line below the heading stands
};

}  // namespace ostrivel
