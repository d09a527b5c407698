// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <utility>

#include "engine/layout/column_layout.h"
#include "engine/layout/page_writer.h"
#include "engine/layout/row_layout.h"
#include "engine/listing/host.h"
#include "engine/listing/listing_settings.h"
#include "engine/listing/listing_sink.h"

namespace ostrivel {

// The listing on pages: the job opened on the page device, the first heading, each directory's
// line, its rows in one, two or four columns, the lines of what could not be read and the
// subtotal, the total line, page breaks wherever a line reaches the bottom. The settings, host
// and writer are borrowed; the fields are looked up for every row, so a box ticked or cleared
// during a pause shows from the next row on.
class PageSink : public ListingSink {
  public:
    PageSink(const ListingSettings& settings, Host& host, PageWriter& writer);

    void open(const SearchPath& top) override;
    bool isOpen() const override { return device_.printing(); }
    void start() override;
    void directory(const DirectoryHeader& header) override;
    void row(const FileRow& row) override;
    void problem(const ReadProblem& problem) override;
    void subtotal(const Counts& counts) override;
    void total(const Counts& totals) override;
    void finish() override { device_.finish(); }
    void abort() override { device_.abort(); }

  private:
    int columnsRule() const;
    int columnsThatFit(int asked, const std::vector<FileRow>* rows);
    int firstRowLines(const std::vector<FileRow>& rows);
    void endLineOfRows();

    const ListingSettings& settings_;
    Host& host_;
    PageWriter& writer_;
    PageState& state_;
    PageDevice& device_;
    SearchPath top_;   // the run's
    SearchPath path_;  // the directory's in hand, which the headings of its new pages name
    int numColumns_ = 1;
    // Where each column's rows start and end: the same for every row of a directory.
    std::array<std::pair<int, int>, 4> columnBounds_{};
    FieldWidths widths_;  // of the directory in hand's fields
    std::size_t rowIndex_ = 0;
    int extraLines_ = 0;  // below the current line of rows, taken by its rows' further lines
};

}  // namespace ostrivel
