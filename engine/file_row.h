#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "engine/counts.h"
#include "engine/host.h"

namespace ostrivel {

// One listed file. The texts are those the listing prints and sorts by; the row keeps the values
// they are made from and the collation key of its caption, made once in the scan.
class FileRow {
  public:
    // Sub-item 0: the alternate 8.3 name, or the only name when there is none.
    QString shortName() const;
    // Sub-item 1: the long name; empty when the file has no alternate name.
    QString longName() const;
    // Sub-item 2: "%-4s%s" of the extension and the part before the first ".".
    QString extensionKey() const;
    // Sub-item 3: the size right-aligned in 20 characters.
    QString sizeText() const;
    qint64 sizeBytes() const;
    // The date key "yyyymmddhhmm"; empty when the lookup failed.
    QString dateKey() const;
    // Sub-item 4: "mm/dd/yy  h:mmam/pm" with the separators read at the scan; empty when the
    // lookup failed.
    QString dateText() const;
    // Sub-item 5: the entry's attribute bits.
    quint32 attributes() const;
    QString attributeText() const;
    // Collation key of the caption (the sub-item chosen by the sort field at the scan).
    const QByteArray& sortKey() const;

    // Filled by the scan.
    QString name;
    QString alternate;
    qint64 size = 0;
    qint64 mtime = 0;
    bool hasTime = false;
    quint32 attrs = 0;
    LocaleSeparators separators;
    QByteArray key;
};

// The rows of the directory being listed, and their counts.
struct RowStore {
    std::vector<FileRow> rows;
    Counts counts;  // FileCount and ByteCount
};

}  // namespace ostrivel
