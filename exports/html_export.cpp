// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/html_export.h"

#include <QCoreApplication>
#include <QDir>

#include <array>
#include <utility>

#include "engine/common/errors.h"
#include "engine/listing/text_format.h"
#include "engine/text/path_text.h"
#include "exports/export_encoding.h"
#include "exports/row_cells.h"

namespace ostrivel {

namespace {

// Writes the listing as one HTML page through two streams: out() takes the head and the contents,
// body_ collects the sections, tables and total in a temporary file. The handlers build their
// markup in the shared line_ before sending it to either stream. writeStart leaves the nav element
// open, writeDirectory opens a section that writeSubtotal closes, and a directory's first row
// opens its table. writeEnd closes the contents and copies the temporary file in behind them, so
// nothing can be added to either part afterwards. The class names in this style must match those
// in the markup.
constexpr const char* kStyle = R"(<style>
:root { color-scheme: light dark; --fg: #1d1f21; --bg: #ffffff; --muted: #5c6166;
  --rule: #d5d8dc; --head: #eef1f4; --link: #0b57d0; --warn: #a4262c; }
@media (prefers-color-scheme: dark) {
  :root { --fg: #e3e5e8; --bg: #17191c; --muted: #a3a8ae; --rule: #3a3f45; --head: #24282d;
    --link: #8ab4f8; --warn: #f28b82; }
}
body { font: 15px/1.45 system-ui, sans-serif; color: var(--fg); background: var(--bg);
  margin: 2rem auto; max-width: 68rem; padding: 0 1.5rem; }
h1 { font-size: 1.45rem; margin: 0 0 .2rem; overflow-wrap: anywhere; }
h2 { font-size: 1.05rem; margin: 2rem 0 .4rem; overflow-wrap: anywhere; }
.run { color: var(--muted); margin: 0 0 1.5rem; }
nav { border: 1px solid var(--rule); border-radius: 6px; padding: .6rem 1rem; }
nav h2 { margin: .2rem 0 .4rem; }
nav ul { list-style: none; margin: 0; padding-left: 1.1rem; }
nav > ul { padding-left: 0; }
a { color: var(--link); text-decoration: none; overflow-wrap: anywhere; }
a:hover { text-decoration: underline; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
.cs { width: 8.5em; } .cz { width: 10em; } .cd { width: 9.5em; } .ca { width: 5.5em; }
th, td { text-align: left; padding: .2rem .7rem .2rem 0; border-bottom: 1px solid var(--rule);
  vertical-align: top; }
th { background: var(--head); font-weight: 600; padding-left: .4rem; }
td:first-child { padding-left: .4rem; }
td { overflow-wrap: anywhere; }
.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.d { white-space: pre; font-variant-numeric: tabular-nums; }
.sum, .total, .why { white-space: pre-wrap; }
.sum { font-weight: 600; margin: .4rem 0 0; }
.why { color: var(--warn); margin: .4rem 0 0; }
.total { font-weight: 700; font-size: 1.1rem; margin-top: 2.5rem; }
th[data-sort] { cursor: pointer; }
@media print {
  :root { --fg: #000; --bg: #fff; --muted: #333; --rule: #999; --head: #e6e6e6; --link: #000;
    --warn: #000; }
  body { margin: 0; max-width: none; font-size: 10pt; }
  nav { page-break-after: always; border: 0; padding: 0; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
  h2 { break-after: avoid; }
}
</style>
)";

// Sorts a table by the column whose header is clicked, by each cell's data-v where it has one
// (sizes, times), else by its text; a second click reverses.
constexpr const char* kScript = R"(<script>
document.querySelectorAll("section table").forEach(function (table) {
  table.querySelectorAll("th").forEach(function (th, column) {
    th.setAttribute("data-sort", "");
    th.title = "Sort by this column";
    th.addEventListener("click", function () {
      var body = table.tBodies[0], up = th.getAttribute("data-sort") !== "up";
      var key = function (row) {
        var cell = row.cells[column], v = cell.getAttribute("data-v");
        return v === null ? cell.textContent : v;
      };
      var rows = Array.prototype.slice.call(body.rows);
      var collator = new Intl.Collator(undefined, {numeric: true, sensitivity: "base"});
      rows.sort(function (a, b) {
        var x = key(a), y = key(b), c;
        if (/^-?\d+$/.test(x) && /^-?\d+$/.test(y)) { c = Number(x) - Number(y); }
        else { c = collator.compare(x, y); }
        return up ? c : -c;
      });
      table.querySelectorAll("th").forEach(function (other) { other.setAttribute("data-sort", ""); });
      th.setAttribute("data-sort", up ? "up" : "down");
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
});
</script>
)";

// Serves element text and quoted attribute values alike, since the quotes are escaped too.
void appendText(std::string& out, const QString& text) {
    appendHtmlText(out, text);
}

}  // namespace

// Creates the temporary file before any of the page is written, so a failure here throws with
// nothing sent to out().
void HtmlExport::writeStart(const ExportRun& run) {
    bodyFile_ = std::make_unique<ScratchFile>();
    QString error;
    if (!bodyFile_->create(error)) {
        throw EngineError(
            QCoreApplication::translate("ostrivel::ExportSink", "Cannot write the listing"), error);
    }
    body_.attach(&bodyFile_->file());
    bodyPlace_ = QCoreApplication::translate("ostrivel::HtmlExport",
                                             "cannot write the listing's tables in '%1'")
                     .arg(displayPath(QDir::tempPath()));
    directories_ = 0;
    // Starting one level above the chosen directory makes the first entry, at depth 0, open the
    // outermost list.
    contentsDepth_ = -1;
    contentsPaths_.clear();
    tableOpen_ = false;

    const QString title = QStringLiteral("Directory of ") + run.searchPath;
    line_ =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta name=\"color-scheme\" content=\"light dark\">\n<title>";
    appendText(line_, title);
    line_ += "</title>\n";
    line_ += kStyle;
    line_ += "</head>\n<body>\n<header>\n<h1>";
    appendText(line_, title);
    line_ += "</h1>\n<p class=\"run\">Sorted by ";
    appendText(line_, orderText(run.sortField, run.sortOrder));
    line_ += " &middot; <time datetime=\"";
    // Converting to a fixed offset makes Qt put that offset in the ISO text; a local time would be
    // written without one.
    appendText(line_,
               run.started.toOffsetFromUtc(run.started.offsetFromUtc()).toString(Qt::ISODate));
    line_ += "\">";
    appendText(line_, dateTimeText(run.started.date(), run.started.time(), separators()));
    // The nav element stays open here: writeContentsEntry fills it as directories arrive and
    // writeEnd closes it.
    line_ +=
        "</time></p>\n</header>\n<nav aria-labelledby=\"contents\">\n"
        "<h2 id=\"contents\">Directories</h2>\n";
    out() << line_;
}

void HtmlExport::writeDirectory(const ExportDirectory& directory) {
    // The base class has checked out() by now but knows nothing of body_, so its failures have to
    // be caught here and in writeRow.
    endIfWriteFailed(body_, bodyPlace_);
    closeTable();
    // A running number gives d1, d2 and so on, unique whatever the directory is called. The
    // contents link and the section's id must use the same anchor.
    const QString anchor = QStringLiteral("d%1").arg(++directories_);
    writeContentsEntry(directory, anchor);

    line_ = "<section id=\"";
    appendText(line_, anchor);
    line_ += "\">\n<h2>";
    appendText(line_, directory.header.directory);
    line_ += "</h2>\n";
    flushBody();
}

// The table begins with the first row, so a directory without files has none.
void HtmlExport::openTable() {
    // Every table has the same columns, so they line up from one directory to the next.
    static constexpr std::array kColumns = {
        std::pair{kShortNameHeader, "<th class=\"cs\">"},
        std::pair{kLongNameHeader, "<th>"},
        std::pair{kSizeHeader, "<th class=\"cz n\">"},
        std::pair{kDateHeader, "<th class=\"cd\">"},
        std::pair{kAttributesHeader, "<th class=\"ca\">"},
    };
    line_ = "<table>\n<thead><tr>";
    for (const QString& header : columnHeaders(run().fields)) {
        // The opening tag is found by the header's name, so a new column needs an entry in
        // kColumns, or its header cell gets text and a closing tag but no opening one.
        for (const auto& [name, cell] : kColumns) {
            if (header == QLatin1String(name)) {
                line_ += cell;
            }
        }
        appendText(line_, header);
        line_ += "</th>";
    }
    line_ += "</tr></thead>\n<tbody>\n";
    flushBody();
    tableOpen_ = true;
}

// One entry of the nested list, in the order of the listing: deeper by one opens a list inside
// the entry above, shallower closes as many as it climbs.
void HtmlExport::writeContentsEntry(const ExportDirectory& directory, const QString& anchor) {
    line_.clear();
    const int depth = directory.depth;
    // An entry's li is left open so that its subdirectories' list can nest inside it. For depths
    // 0, 1, 2, 1 the last step writes "</li>" for the entry at 2, then one "</ul></li>" that ends
    // its list and the earlier entry at 1. At equal depth only the "</li>" is written.
    if (depth > contentsDepth_) {
        for (int d = contentsDepth_; d < depth; ++d) {
            line_ += "<ul>";
        }
    } else {
        line_ += "</li>\n";
        for (int d = depth; d < contentsDepth_; ++d) {
            line_ += "</ul></li>\n";
        }
    }
    contentsDepth_ = depth;
    // Below the chosen directory an entry names its directory within its parent's.
    const QString& shown = directory.header.directory;
    // Cutting the list to the new depth drops the branch that was left, so back() is the parent.
    // At depth 2 the entries for 0 and 1 remain, and the push below makes the size depth + 1
    // again.
    contentsPaths_.resize(static_cast<std::size_t>(depth));
    QString name = shown;
    if (depth > 0) {
        const QString& parent = contentsPaths_.back();
        // Skips the parent and its slash: below "/home/a", "/home/a/src" is cut at 8 and gives
        // "src". A parent of "/" already ends in the slash, so "/etc" is cut at 1.
        name = shown.mid(parent.size() + (parent.endsWith(u'/') ? 0 : 1));
    }
    contentsPaths_.push_back(shown);
    line_ += "<li><a href=\"#";
    appendText(line_, anchor);
    line_ += "\" title=\"";
    appendText(line_, shown);
    line_ += "\">";
    appendText(line_, name);
    line_ += "</a>";
    out() << line_;
}

void HtmlExport::writeRow(const FileRow& row) {
    endIfWriteFailed(body_, bodyPlace_);
    // Must come before the row is built, because openTable overwrites line_.
    if (!tableOpen_) {
        openTable();
    }
    // The cells follow the same fields as the headers openTable writes, and their order here must
    // match that of columnHeaders. A text is dereferenced only when its field is chosen.
    const RowFields& fields = run().fields;
    const RowTexts texts = rowTexts(row, fields, separators());
    line_ = "<tr>";
    if (fields.shortName) {
        line_ += "<td>";
        appendText(line_, *texts.shortName);
        line_ += "</td>";
    }
    if (fields.longName) {
        line_ += "<td>";
        appendText(line_, *texts.longName);
        line_ += "</td>";
    }
    if (fields.size) {
        line_ += "<td class=\"n\"";
        // The plain byte count lets the script compare sizes as numbers, free of the separators in
        // the shown text. Without details the attribute is left out and the script sorts by the
        // cell's text.
        if (row.detailsRead()) {
            line_ += " data-v=\"" + std::to_string(row.sizeBytes()) + '"';
        }
        line_ += '>';
        appendText(line_, *texts.size);
        line_ += "</td>";
    }
    if (fields.date) {
        // The ISO form puts the year first, so sorting doesn't depend on how the shown date is
        // laid out. For a row without a time the value is empty, and the script uses that empty
        // key rather than the cell's text.
        line_ += "<td class=\"d\" data-v=\"";
        appendIsoDateTime(line_, row);
        line_ += "\">";
        appendText(line_, *texts.date);
        line_ += "</td>";
    }
    if (fields.attributes) {
        line_ += "<td>";
        appendText(line_, *texts.attributes);
        line_ += "</td>";
    }
    line_ += "</tr>\n";
    flushBody();
}

void HtmlExport::writeProblem(const ReadProblem& problem) {
    // A paragraph cannot stand among table rows, so the table ends first. If more rows follow,
    // writeRow opens a new table with its own header.
    closeTable();
    line_ = "<p class=\"why\">";
    appendText(line_, readProblemText(problem, separators().thousands));
    line_ += "</p>\n";
    flushBody();
}

// Also closes the section writeDirectory opened, so the markup balances only if each directory
// gets one subtotal, before the next directory begins.
void HtmlExport::writeSubtotal(const Counts& counts) {
    closeTable();
    line_ = "<p class=\"sum\">";
    appendText(line_, countsText(counts, separators().thousands));
    line_ += "</p>\n</section>\n";
    flushBody();
}

// Goes to body_, not out(), so that it lands after the last section and inside the main element.
void HtmlExport::writeTotal(const Counts& totals) {
    closeTable();
    line_ = "<p class=\"total\" id=\"total\">";
    appendText(line_, QStringLiteral("Total: ") + countsText(totals, separators().thousands));
    line_ += "</p>\n";
    flushBody();
}

// The contents closed, the tables after them, then the end of the page.
void HtmlExport::writeEnd() {
    line_.clear();
    // Closes what the last entry left open: at depth 2 that is its own "</li>", two rounds of
    // "</ul></li>" and the outermost "</ul>". With no directories the depth is still -1 and no
    // list was opened.
    if (contentsDepth_ >= 0) {
        line_ += "</li>\n";
        for (int d = 0; d < contentsDepth_; ++d) {
            line_ += "</ul></li>\n";
        }
        line_ += "</ul>\n";
    }
    line_ += "</nav>\n<main>\n";
    out() << line_;
    // The buffered tail has to reach the file before it is read back, and the check after the
    // flush catches a failure that came with these last bytes.
    body_.flush();
    endIfWriteFailed(body_, bodyPlace_);
    bodyFile_->file().seek(0);
    // Copying 65536 bytes at a time keeps memory use independent of the size of the tables.
    static constexpr qint64 kChunk = qint64{1} << 16;
    QByteArray chunk;
    while (!(chunk = bodyFile_->file().read(kChunk)).isEmpty()) {
        out() << std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size()));
    }
    // body_ wrote into this file, so nothing may be sent to it from here on.
    bodyFile_.reset();
    line_ = "</main>\n";
    // The script looks up the tables as soon as it runs, so it has to stand after them in the
    // page.
    line_ += kScript;
    line_ += "</body>\n</html>\n";
    out() << line_;
}

// Does nothing when no table is open, so handlers can call it unconditionally. It writes to body_
// directly and leaves line_ as it was.
void HtmlExport::closeTable() {
    if (tableOpen_) {
        body_ << std::string_view("</tbody>\n</table>\n");
        tableOpen_ = false;
    }
}

// line_ is not cleared, so each caller starts its text with an assignment. A failed write is not
// reported here but by the next endIfWriteFailed on body_.
void HtmlExport::flushBody() {
    body_ << line_;
}

}  // namespace ostrivel
