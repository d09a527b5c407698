// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/json_export.h"

#include "engine/listing/text_format.h"
#include "exports/export_encoding.h"
#include "exports/row_cells.h"

namespace ostrivel {

namespace {

// Streams the document piece by piece, each method writing text that continues what the one before
// left open. part_ records which array of the current directory is open, and so what must be
// closed next. Separators are written in front of an element, steered by firstDirectory_ and
// firstItem_, because it is not known whether another will follow. Within a directory the rows
// come first, then the problems, then the subtotal; writeTotal and writeEnd close the rest.
const char* sortKeyName(SortField field) {
    switch (field) {
        case SortField::None:
            return "none";
        case SortField::ShortName:
            return "short_name";
        case SortField::LongName:
            return "long_name";
        case SortField::Extension:
            return "extension";
        case SortField::Size:
            return "size";
        case SortField::DateTime:
            return "modified";
    }
    return "none";
}

// "key": "text", and "key_base64": "..." after it where the bytes are not UTF-8.
void appendName(std::string& out, const char* key, const QString& text, const QByteArray& raw) {
    out += '"';
    // The key goes in unescaped, so it must be plain text without quotes or backslashes.
    out += key;
    out += "\": ";
    appendJsonString(out, text);
    // The raw bytes are tested, not the text, because the text is valid either way once U+FFFD has
    // replaced what could not be decoded.
    if (!raw.isValidUtf8()) {
        out += ", \"";
        out += key;
        out += "_base64\": \"";
        out += raw.toBase64().toStdString();
        out += '"';
    }
}

void appendCounts(std::string& out, const Counts& counts) {
    out += "{\"files\": " + decimal(counts.files) + ", \"bytes\": " + decimal(counts.bytes) + '}';
}

const char* problemKind(ReadProblem::Kind kind) {
    switch (kind) {
        case ReadProblem::Kind::Directory:
            return "directory";
        case ReadProblem::Kind::Details:
            return "details";
        case ReadProblem::Kind::Rest:
            break;
    }
    return "rest";
}

}  // namespace

void JsonExport::writeStart(const ExportRun& run) {
    part_ = Part::None;
    firstDirectory_ = true;
    line_ = "{\n";
    appendName(line_, "directory", run.directory, run.rawDirectory);
    line_ += ",\n\"pattern\": ";
    appendJsonString(line_, run.pattern);
    line_ += ",\n\"sort\": {\"field\": \"";
    line_ += sortKeyName(run.sortField);
    line_ += run.sortOrder == SortOrder::Ascending ? "\", \"order\": \"ascending\"}"
                                                   : "\", \"order\": \"descending\"}";
    line_ += ",\n\"created\": ";
    appendJsonString(
        line_, run.started.toOffsetFromUtc(run.started.offsetFromUtc()).toString(Qt::ISODate));
    line_ += ",\n\"directories_only\": ";
    line_ += run.directoriesOnly ? "true" : "false";
    // The array stays open for the directories to come; writeTotal closes it.
    line_ += ",\n\"directories\": [";
    flushLine();
}

void JsonExport::writeDirectory(const ExportDirectory& directory) {
    // Comes before line_ is filled, since closing the previous directory uses the same buffer.
    closeDirectory();
    line_ = firstDirectory_ ? "\n{" : ",\n{";
    firstDirectory_ = false;
    appendName(line_, "path", directory.path, directory.rawPath);
    line_ += ", \"files\": [";
    part_ = Part::Files;
    // The flag serves the files first and the reasons after them, so it is set again whenever a
    // new array begins.
    firstItem_ = true;
    flushLine();
}

void JsonExport::writeRow(const FileRow& row) {
    const RowFields& fields = run().fields;
    line_ = firstItem_ ? "\n  {" : ",\n  {";
    firstItem_ = false;
    appendName(line_, "name", row.name(), row.rawName());
    if (fields.shortName) {
        line_ += ", \"short_name\": ";
        appendJsonString(line_, row.shortName());
    }
    if (fields.longName) {
        line_ += ", \"long_name\": ";
        appendJsonString(line_, row.longName());
    }
    if (fields.size) {
        line_ += ", \"size\": ";
        line_ += row.detailsRead() ? std::to_string(row.sizeBytes()) : std::string("null");
    }
    if (fields.date) {
        line_ += ", \"modified\": ";
        if (row.detailsRead() && row.hasTime()) {
            line_ += '"';
            appendIsoDateTime(line_, row);
            line_ += '"';
        } else {
            line_ += "null";
        }
    }
    if (fields.attributes) {
        line_ += ", \"attributes\": \"";
        line_ += attributeLetters(row.attributes()).toStdString();
        line_ += '"';
    }
    line_ += '}';
    flushLine();
}

void JsonExport::writeProblem(const ReadProblem& problem) {
    // The first problem closes the files and opens the reasons. Rows have to be finished by then,
    // as a later one would land among the reasons.
    if (part_ == Part::Files) {
        // An empty array closes on the same line, a filled one on a line of its own.
        line_ = firstItem_ ? "], \"reasons\": [" : "\n], \"reasons\": [";
        part_ = Part::Reasons;
        firstItem_ = true;
    } else {
        // line_ still holds the text sent last, which the appending below would otherwise write a
        // second time.
        line_.clear();
    }
    line_ += firstItem_ ? "\n  {\"what\": \"" : ",\n  {\"what\": \"";
    firstItem_ = false;
    line_ += problemKind(problem.kind);
    line_ += "\", \"reason\": ";
    appendJsonString(line_, problem.reason);
    // Only this kind stands for a number of files, so the others carry no count.
    if (problem.kind == ReadProblem::Kind::Details) {
        line_ += ", \"files\": " + std::to_string(problem.files);
    }
    line_ += ", \"text\": ";
    appendJsonString(line_, readProblemText(problem, separators().thousands));
    line_ += '}';
    flushLine();
}

void JsonExport::writeSubtotal(const Counts& counts) {
    line_.clear();
    // A directory without problems still gets an empty array of reasons, so every subtotal follows
    // the same keys.
    if (part_ == Part::Files) {
        line_ += firstItem_ ? "], \"reasons\": [" : "\n], \"reasons\": [";
    } else if (part_ == Part::Reasons) {
        line_ += '\n';
    }
    line_ += "], \"subtotal\": ";
    appendCounts(line_, counts);
    line_ += '}';
    // Tells closeDirectory that nothing is left open, so the next directory or the total adds no
    // second closing brace.
    part_ = Part::Done;
    flushLine();
}

// A directory left without its subtotal (which only a cancel does, and a cancelled export is
// discarded) still closes, so the document stays whole.
void JsonExport::closeDirectory() {
    // Before the first directory and after a subtotal neither part is open, and nothing is
    // written. Files still open get an empty array of reasons as well.
    if (part_ == Part::Files || part_ == Part::Reasons) {
        line_ = part_ == Part::Files ? "], \"reasons\": []}" : "]}";
        part_ = Part::Done;
        flushLine();
    }
}

void JsonExport::writeTotal(const Counts& totals) {
    closeDirectory();
    // Without directories the array closes right after its opening bracket, giving an empty pair.
    line_ = firstDirectory_ ? "],\n\"total\": " : "\n],\n\"total\": ";
    appendCounts(line_, totals);
    flushLine();
}

void JsonExport::writeEnd() {
    line_ = "\n}\n";
    flushLine();
}

void JsonExport::flushLine() {
    out() << line_;
}

}  // namespace ostrivel
