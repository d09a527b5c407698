// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/listing/file_row.h"

#include "engine/listing/text_format.h"
#include "engine/text/path_text.h"
#include "engine/text/short_name.h"

namespace ostrivel {

namespace {

// Packs a row's names into one NUL-separated string and its last write into seconds plus a zone
// offset, then forms the texts from them on request. setNames must run before setRawName and
// before a generated number is set, because it rewrites the string and clears both. The getters
// consult the flags to know which parts the string holds. The minute getters share a division that
// rounds toward minus infinity, so -1 second falls in minute -1, not in minute 0.
qint64 floorDiv(qint64 a, qint64 b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

void FileRow::setNames(const QString& name, const QString& alternateName) {
    const bool hasRealAlternate = !alternateName.isEmpty();
    set(kHasRealAlternate, hasRealAlternate);
    set(kHasRaw, false);
    names_ = hasRealAlternate ? name + QChar(u'\0') + alternateName + QChar(u'\0') : name;
    generatedNumber_ = 0;
}

void FileRow::setRawName(const QByteArray& raw) {
    if (raw.isValidUtf8()) {
        return;
    }
    // The raw text must be part 2 whether or not there is a real alternate, so a bare name first
    // gets two NULs, the second closing an empty part 1.
    if (!has(kHasRealAlternate)) {
        names_ += QChar(u'\0');
        names_ += QChar(u'\0');
    }
    names_ += pathFromBytes(raw);
    set(kHasRaw, true);
}

void FileRow::setDetailsUnread() {
    set(kDetailsUnread, true);
    set(kHasTime, false);
    // The scan adds sizeBytes() to its byte count even for such a row, so the size must be zero
    // here.
    size_ = 0;
    seconds_ = 0;
    nanoseconds_ = 0;
    details_.reset();
}

void FileRow::setModified(FileTime time) {
    seconds_ = time.seconds;
    nanoseconds_ = time.nanoseconds;
    const auto local = localTimeOf(time.seconds);
    // With no local time the offset is 0 and kHasTime stays off, but modified() still gives the
    // moment itself.
    utcOffset_ = local ? local->utcOffsetSeconds : 0;
    set(kHasTime, local.has_value());
}

void FileRow::setDetails(CopiedPtr<FileDetails> details, FileFacts wanted) {
    const FileFacts kept = details ? details->known & wanted : FileFacts();
    if (!kept) {
        details_.reset();
        return;
    }
    // What is not kept is cleared, so the block holds the asked-for facts alone.
    const FileDetails blank;
    FileDetails& mine = *details;
    mine.known = kept;
    const auto clearUnless = [&](FileFact fact, auto... fields) {
        if (!kept.testFlag(fact)) {
            ((mine.*fields = blank.*fields), ...);
        }
    };
    clearUnless(FileFact::Mode, &FileDetails::mode);
    clearUnless(FileFact::Owner, &FileDetails::owner, &FileDetails::group);
    clearUnless(FileFact::LinkCount, &FileDetails::links);
    clearUnless(FileFact::Identity, &FileDetails::inode, &FileDetails::device);
    clearUnless(FileFact::BirthTime, &FileDetails::birth);
    clearUnless(FileFact::AccessTime, &FileDetails::access);
    clearUnless(FileFact::LinkTarget, &FileDetails::linkTarget);
    details_ = std::move(details);
}

// Part 1 is the real alternate name, part 2 the raw name's text.
QString FileRow::extra(int part) const {
    return names_.section(QChar(u'\0'), part, part);
}

QString FileRow::name() const {
    return has(kHasRealAlternate) || has(kHasRaw) ? names_.left(names_.indexOf(QChar(u'\0')))
                                                  : names_;
}

QByteArray FileRow::rawName() const {
    return has(kHasRaw) ? bytesFromPath(extra(2)) : name().toUtf8();
}

QString FileRow::shortName() const {
    if (has(kHasRealAlternate)) {
        return extra(1);
    }
    // The generated name is not stored: each call forms it again from the name and number, and 0
    // means the name serves as its own short name.
    return generatedNumber_ != 0 ? generatedShortName(name(), generatedNumber_) : name();
}

QString FileRow::longName() const {
    return has(kHasRealAlternate) || generatedNumber_ != 0 ? name() : QString();
}

QString FileRow::extensionKey() const {
    const QString whole = name();
    const qsizetype lastDot = whole.lastIndexOf(u'.');
    const QString extension = lastDot < 0 ? QString() : whole.mid(lastDot);
    const qsizetype firstDot = whole.indexOf(u'.');
    // Padding never cuts: "a.tar.gz" gives ".gz a", "README" gives four blanks and "README", and
    // ".profile" gives ".profile" alone.
    return extension.leftJustified(4) + (firstDot < 0 ? whole : whole.left(firstDot));
}

// The local clock's minute, as localTimeOf gave it: the moment moved by the zone's offset then.
LocalMinutes FileRow::localMinutes() const {
    return floorDiv(seconds_ + utcOffset_, 60);
}

int FileRow::utcOffsetMinutes() const {
    return static_cast<int>(floorDiv(utcOffset_, 60));
}

QString FileRow::dateText(const LocaleSeparators& separators) const {
    // This test comes first because an unread row has no time either, and would otherwise give an
    // empty text.
    if (!detailsRead()) {
        return QStringLiteral("?");
    }
    if (!hasTime()) {
        return {};
    }
    const LocalMinutes minutes = localMinutes();
    return dateTimeText(dateOf(minutes), timeOf(minutes), separators);
}

}  // namespace ostrivel
