// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/export_sink.h"

#include <QCoreApplication>

#include "engine/common/errors.h"
#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

// Whether the directory line `inner` names a directory below the one `outer` names.
bool liesBelow(const QString& inner, const QString& outer) {
    // An `outer` such as "/" brings the separating slash itself, so "/a" lies below it.
    if (outer.endsWith(u'/')) {
        return inner.size() > outer.size() && inner.startsWith(outer);
    }
    // The slash test keeps "/ab" from counting as below "/a". The size test comes first, so at()
    // stays in range and a name must follow the slash.
    return inner.size() > outer.size() + 1 && inner.startsWith(outer) &&
           inner.at(outer.size()) == u'/';
}

QByteArray joinedPath(const QByteArray& parent, const QByteArray& name) {
    return parent.endsWith('/') ? parent + name : parent + '/' + name;
}

}  // namespace

ExportSink::ExportSink(const ListingSettings& settings, Host& host, JobFile& file)
    : settings_(settings), host_(host), file_(file) {}

void ExportSink::open(const SearchPath& top) {
    run_ = {};
    run_.searchPath = top.text;
    run_.rawDirectory = top.dirPath;
    run_.directory = QString::fromUtf8(top.dirPath);
    run_.pattern = displayPath(top.userPattern);
    run_.sortField = settings_.sortField();
    run_.sortOrder = settings_.sortOrder();
    run_.started = host_.now();
    run_.fields = RowFields::of(settings_);
    run_.directoriesOnly = settings_.directoriesOnly();
    separators_ = host_.separators();
    trail_.clear();
    out_.attach(file_.open().device);
    open_ = true;
}

void ExportSink::directory(const DirectoryHeader& header) {
    endIfWriteFailed(out_);
    if (header.level == ListingLevel::Top || trail_.empty()) {
        trail_.clear();
        trail_.push_back({header.directory, header.path.dirPath});
    } else {
        // The walk goes depth first, so the parent is on the trail: what is not above this
        // directory has been left.
        while (trail_.size() > 1 && !liesBelow(header.directory, trail_.back().shown)) {
            trail_.pop_back();
        }
        trail_.push_back({header.directory, joinedPath(trail_.back().raw, header.path.dirPath)});
    }
    const QByteArray& raw = trail_.back().raw;
    writeDirectory({header, QString::fromUtf8(raw), raw, static_cast<int>(trail_.size()) - 1});
}

void ExportSink::finish() {
    writeEnd();
    if (!out_.flush()) {
        const EngineError failure = writeFailure(out_, {});
        abort();
        throw failure;
    }
    open_ = false;
    file_.finish();
}

// A full disk stays full: once a write has failed, nothing more of the file arrives, and the walk
// would only read the rest of the tree to throw it away. The engine aborts the sink on the
// throw, which discards the file.
void ExportSink::endIfWriteFailed(const ByteWriter& writer, const QString& place) const {
    if (writer.failed()) {
        throw writeFailure(writer, place);
    }
}

// The file the target names (the output's, or its job's folder), and the system's reason as the
// target reads it back from the file, which knows more than the buffer's device; for another
// writer, the place its format names.
EngineError ExportSink::writeFailure(const ByteWriter& writer, QString place) const {
    const bool output = &writer == &out_;
    QString reason = output ? file_.writeError() : QString();
    if (reason.isEmpty()) {
        reason = writer.errorString();
    }
    if (output) {
        place = file_.writePlace();
    }
    if (place.isEmpty()) {
        place = QCoreApplication::translate("ostrivel::ExportSink", "Cannot write the listing");
    }
    place[0] = place[0].toUpper();
    return EngineError(reason.isEmpty() ? place : place + QStringLiteral(": ") + reason);
}

void ExportSink::abort() {
    open_ = false;
    out_.attach(nullptr);
    file_.discard();
}

}  // namespace ostrivel
