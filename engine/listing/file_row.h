// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "engine/common/counts.h"
#include "engine/text/local_time.h"
#include "engine/text/locale_separators.h"

namespace ostrivel {

// One listed file. The texts are those the listing prints and sorts by; the row keeps only the
// values they are made from and its sort key, made once in the scan, so a
// directory of a million files fits in memory: the texts are formed when asked for.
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
    // The key of the Extension sort: "%-4s%s" of the extension and the part before the first
    // ".".
    QString extensionKey() const;
    qint64 sizeBytes() const { return size_; }
    // False when the second lookup failed: the row then shows "?" for its size and date.
    bool detailsRead() const { return detailsRead_; }
    // "mm/dd/yy  h:mmam/pm" with the separators read at the scan; "?" when the
    // lookup failed, empty when the time zone could not place the time.
    QString dateText() const;
    bool hasTime() const { return hasTime_; }
    LocalMinutes localMinutes() const { return minutes_; }
    // The time zone's offset from UTC at the time of the last write, in minutes.
    int utcOffsetMinutes() const { return utcOffset_; }
    // The entry's attribute bits.
    quint32 attributes() const { return attributes_; }
    // The key the rows are sorted by: that of the field the sort field chose at the scan.
    const QByteArray& sortKey() const { return key_; }

    // Filled by the scan; tests of the output may build rows with them too.
    // `alternateName` empty: the file has no alternate name.
    void setNames(const QString& name, const QString& alternateName = {});
    // The name's bytes, after setNames; kept only where the name's text cannot give them back.
    void setRawName(const QByteArray& raw);
    // The alternate name generated from the name with this number (see short_name.h).
    void setGeneratedAlternate(quint32 number) { generatedNumber_ = number; }
    void setSize(qint64 bytes) { size_ = bytes; }
    void setDetailsUnread() {
        detailsRead_ = false;
        size_ = 0;
        hasTime_ = false;
    }
    void setTime(LocalMinutes minutes, int utcOffsetMinutes = 0) {
        minutes_ = minutes;
        utcOffset_ = static_cast<qint16>(utcOffsetMinutes);
        hasTime_ = true;
    }
    void setAttributes(quint32 bits) { attributes_ = bits; }
    void setSeparators(const LocaleSeparators& separators) { separators_ = separators; }
    void setSortKey(QByteArray key) { key_ = std::move(key); }

  private:
    QString extra(int part) const;

    // The name alone; or, where there is more, the name, the real alternate name (possibly
    // empty) and the name's bytes as path_text.h keeps them (possibly empty), each after a NUL,
    // which no file name holds.
    QString names_;
    QByteArray key_;
    qint64 size_ = 0;
    LocalMinutes minutes_ = 0;
    quint32 attributes_ = 0;
    quint32 generatedNumber_ = 0;  // 0: no generated alternate name
    LocaleSeparators separators_;
    qint16 utcOffset_ = 0;  // every zone's offset lies within ±18 hours
    bool hasTime_ = false;
    bool detailsRead_ = true;
    bool hasRealAlternate_ = false;
    bool hasRaw_ = false;
};

// The rows of the directory being listed, and their counts.
struct RowStore {
    std::vector<FileRow> rows;
    Counts counts;  // FileCount and ByteCount
};

}  // namespace ostrivel
