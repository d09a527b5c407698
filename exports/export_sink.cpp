// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/export_sink.h"

#include "engine/common/errors.h"
#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

// Whether the directory line `inner` names a directory below the one `outer` names.
bool liesBelow(const QString& inner, const QString& outer) {
    if (outer.endsWith(u'/')) {
        return inner.size() > outer.size() && inner.startsWith(outer);
    }
    return inner.size() > outer.size() + 1 && inner.startsWith(outer) &&
           inner.at(outer.size()) == u'/';
}

QByteArray joinedPath(const QByteArray& parent, const QByteArray& name) {
    return parent.endsWith('/') ? parent + name : parent + '/' + name;
}

}  // namespace

ExportSink::ExportSink(const ListingSettings& settings, Host& host, ExportTarget& target)
    : settings_(settings), host_(host), target_(target) {}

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
    out_.attach(&target_.open());
    open_ = true;
}

void ExportSink::directory(const DirectoryHeader& header) {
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
        const QString reason = out_.errorString();
        abort();
        throw EngineError(QStringLiteral("Cannot write the listing"), reason);
    }
    open_ = false;
    target_.finish();
}

void ExportSink::abort() {
    open_ = false;
    out_.attach(nullptr);
    target_.discard();
}

}  // namespace ostrivel
