// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "engine/common/copied_ptr.h"
#include "engine/common/counts.h"
#include "engine/fs/file_facts.h"
#include "engine/text/local_time.h"
#include "engine/text/locale_separators.h"

namespace ostrivel {

// The record of one listed file: every fact of it that a sink may need, filled once by the scan.
// A directory of a million files must fit in memory, so the record keeps what every listing
// needs in fields of their own (names, type, size, modification time to the nanosecond and the
// zone's offset then) and the facts only some outputs show (FileDetails) in a block of their
// own, made only where the run asked for them; the texts are formed when asked for.
class FileRow {
  public:
    // The alternate 8.3 name, or the only name when there is none.
    QString shortName() const;
    // The long name; empty when the file has no alternate name.
    QString longName() const;
    // The file's own name, whether or not it has an alternate name.
    QString name() const;
    // The name's bytes as the file system has them.
    QByteArray rawName() const;
    // The path below the listed directory, from that of the row's directory below it (empty for
    // the listed directory itself): a sink keeps its directory's path once, not one per row.
    QByteArray relativePath(const QByteArray& directoryPath) const {
        return directoryPath.isEmpty() ? rawName() : directoryPath + '/' + rawName();
    }
    // The key of the Extension sort: "%-4s%s" of the extension and the part before the first
    // ".".
    QString extensionKey() const;
    // The entry's own kind: a link is a Symlink, whatever it leads to.
    EntryType type() const { return type_; }
    qint64 sizeBytes() const { return size_; }
    // False when the second lookup failed: the row then shows "?" for its size and date.
    bool detailsRead() const { return (flags_ & kDetailsUnread) == 0; }
    // The last write, as the file system keeps it; only where detailsRead().
    FileTime modified() const { return {seconds_, nanoseconds_}; }
    // "mm/dd/yy  h:mmam/pm" with `separators`; "?" when the lookup failed, empty when the time
    // zone could not place the time.
    QString dateText(const LocaleSeparators& separators) const;
    // Whether the time zone placed the last write: only then are the local time and the offset
    // below the zone's.
    bool hasTime() const { return (flags_ & kHasTime) != 0; }
    LocalMinutes localMinutes() const;
    // The time zone's offset from UTC at the time of the last write, in minutes (rounded down
    // where local mean time has seconds) and in seconds.
    int utcOffsetMinutes() const;
    int utcOffsetSeconds() const { return utcOffset_; }
    // The entry's attribute bits.
    quint32 attributes() const { return attributes_; }
    // The facts the run asked for beyond the above, those the file system gave (`known`); none
    // when none were asked for.
    const FileDetails* details() const { return details_.get(); }
    // The key the rows are sorted by: that of the field the sort field chose at the scan.
    const QByteArray& sortKey() const { return key_; }

    // Filled by the scan; tests of the output may build rows with them too.
    // `alternateName` empty: the file has no alternate name.
    void setNames(const QString& name, const QString& alternateName = {});
    // The name's bytes, after setNames; kept only where the name's text cannot give them back.
    void setRawName(const QByteArray& raw);
    // The alternate name generated from the name with this number (see short_name.h).
    void setGeneratedAlternate(quint32 number) { generatedNumber_ = number; }
    void setType(EntryType type) { type_ = type; }
    void setSize(qint64 bytes) { size_ = bytes; }
    void setDetailsUnread();
    // The last write, placed on the local clock through the system's time zone.
    void setModified(FileTime time);
    // A time given on the local clock with its offset, seconds 0, for tests of the output.
    void setTime(LocalMinutes minutes, int utcOffsetMinutes = 0) {
        utcOffset_ = utcOffsetMinutes * 60;
        seconds_ = minutes * 60 - utcOffset_;
        nanoseconds_ = 0;
        set(kHasTime, true);
    }
    void setAttributes(quint32 bits) { attributes_ = static_cast<quint8>(bits); }
    // Keeps of `details` the facts in `wanted` that it knows, and nothing where that is none.
    void setDetails(CopiedPtr<FileDetails> details, FileFacts wanted);
    void setSortKey(QByteArray key) { key_ = std::move(key); }

  private:
    enum Flag : quint8 {
        kHasTime = 1,
        kDetailsUnread = 2,
        kHasRealAlternate = 4,
        kHasRaw = 8,
    };

    QString extra(int part) const;
    bool has(Flag flag) const { return (flags_ & flag) != 0; }
    void set(Flag flag, bool on) {
        flags_ = on ? static_cast<quint8>(flags_ | flag) : static_cast<quint8>(flags_ & ~flag);
    }

    // The name alone; or, where there is more, the name, the real alternate name (possibly
    // empty) and the name's bytes as path_text.h keeps them (possibly empty), each after a NUL,
    // which no file name holds.
    QString names_;
    QByteArray key_;
    qint64 size_ = 0;
    qint64 seconds_ = 0;  // the last write, seconds since the epoch
    CopiedPtr<FileDetails> details_;
    quint32 nanoseconds_ = 0;
    qint32 utcOffset_ = 0;         // seconds; every zone's offset lies within ±18 hours
    quint32 generatedNumber_ = 0;  // 0: no generated alternate name
    quint8 attributes_ = 0;        // the FAT attribute byte, which the letters are read from
    EntryType type_ = EntryType::Unknown;
    quint8 flags_ = 0;
};

// The rows of the directory being listed, and their counts.
struct RowStore {
    std::vector<FileRow> rows;
    Counts counts;  // FileCount and ByteCount
};

}  // namespace ostrivel
