// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace ostrivel {

// Whether `name` already is a valid 8.3 name, case ignored: one to eight name characters, then
// optionally a "." and one to three more. Such a name needs no alternate name.
bool isShortName(const QString& name);

// The highest number of the numbered form: "~" and eight digits would not fit in a name part.
inline constexpr quint32 kLastNumberedForm = 9'999'999;

// The alternate 8.3 name that the older platform's file systems give a long name, always a valid
// 8.3 name. Up to kLastNumberedForm the numbered form, with `number` (from 1) after the "~":
// upper case, characters an 8.3 name cannot hold as "_", blanks and all dots but the last
// dropped, the name part cut so that it and "~number" fill at most eight characters, then the
// first three characters of the last extension: 'Annual Report.doc' with 1 gives 'ANNUAL~1.DOC'.
// Above it the hashed form of crowded directories: two characters of the name part, four hex
// digits of a hash of the whole long name, "~" and a digit ('AN3F1C~1.DOC'); the number picks
// the digit, then the next hash values, then other leading characters.
QString generatedShortName(const QString& longName, quint32 number);

// Hands out the numbers of the generated names of one directory in enumeration order, so that
// no two of its names are the same and none is the same as a real 8.3 name in it.
class ShortNameNumbers {
  public:
    // Numbers up to `lastNumbered` give the numbered form, later names the hashed form.
    explicit ShortNameNumbers(quint32 lastNumbered = kLastNumberedForm)
        : lastNumbered_(lastNumbered) {}

    // A name that is in the directory already (any entry, directories included).
    void noteExisting(const QString& name);
    struct Generated {
        quint32 number;
        QString name;  // generatedShortName(longName, number)
    };
    // The next generated name for `longName`, and its number.
    Generated next(const QString& longName);

  private:
    Generated nextHashed(const QString& longName);
    bool numberedGiven(std::string_view shortName, std::string_view extension) const;

    quint32 lastNumbered_;
    // 8.3 names are ASCII and short enough to be held without an allocation each.
    // Existing 8.3 names with a "~", in upper case, and the hashed names given.
    std::unordered_set<std::string> taken_;
    // The last number given, per name part, width and extension, packed in a number.
    QHash<quint64, quint32> counts_;
    // Where the search for a free hashed name goes on.
    std::unordered_map<std::string, quint32> hashResume_;
};

}  // namespace ostrivel
