#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace ostrivel {

// Whether `name` already is a valid 8.3 name, case ignored: one to eight name characters, then
// optionally a "." and one to three more. Such a name needs no alternate name.
bool isShortName(const QString& name);

// The alternate 8.3 name that the older platform's file systems give a long name, with `number`
// (from 1) after the "~": upper case, characters an 8.3 name cannot hold as "_", blanks and all
// dots but the last dropped, the name part cut so that it and "~number" fill at most eight
// characters, then the first three characters of the last extension.
// 'Annual Report.doc' with 1 gives 'ANNUAL~1.DOC'.
QString generatedShortName(const QString& longName, quint32 number);

// Hands out the numbers of the generated names of one directory in enumeration order, so that
// no two of its names are the same and none is the same as a real 8.3 name in it.
class ShortNameNumbers {
  public:
    // A name that is in the directory already (any entry, directories included).
    void noteExisting(const QString& name);
    struct Generated {
        quint32 number;
        QString name;  // generatedShortName(longName, number)
    };
    // The next generated name for `longName`, and its number.
    Generated next(const QString& longName);

  private:
    QSet<QString> taken_;             // existing 8.3 names with a "~", in upper case
    QHash<QString, quint32> counts_;  // the last number given, per name part, width and extension
};

}  // namespace ostrivel
