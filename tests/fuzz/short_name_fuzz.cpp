// SPDX-License-Identifier: GPL-3.0-or-later
// The 8.3 generator: every name it gives is a valid 8.3 name, is the name its number stands
// for, and is unique in its directory among the names given and the real names there. Small
// limits of the numbered form bring the hashed form within reach of a few names.

#include <fuzzer/FuzzedDataProvider.h>

#include <QSet>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "engine/text/short_name.h"

namespace {

[[noreturn]] void fail(const char* what, const QString& longName, const QString& shortName) {
    std::fprintf(stderr, "%s: '%s' gave '%s'\n", what, longName.toUtf8().constData(),
                 shortName.toUtf8().constData());
    std::abort();
}

// Long names that share their leading characters and extension, as crowded directories do.
QString longNameFrom(FuzzedDataProvider& data) {
    static const char* const kStems[] = {
        "Annual Report", "annual", "AN", "x", "", ".profile", "a.b.c", "\xc3\xa9t\xc3\xa9", "~1"};
    static const char* const kExtensions[] = {"", ".doc", ".txt", ".DOC", ".html", ".tar.gz", "."};
    QString name = QString::fromUtf8(kStems[data.ConsumeIntegralInRange<size_t>(0, 8)]);
    name += QString::fromUtf8(data.ConsumeRandomLengthString(12));
    name += QString::fromUtf8(kExtensions[data.ConsumeIntegralInRange<size_t>(0, 6)]);
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace ostrivel;
    FuzzedDataProvider data(bytes, size);
    static const quint32 kLimits[] = {0, 1, 2, 4, 9, 10, 99, kLastNumberedForm};
    ShortNameNumbers numbers(kLimits[data.ConsumeIntegralInRange<size_t>(0, 7)]);
    QSet<QString> inDirectory;  // upper case
    while (data.remaining_bytes() > 0) {
        const QString longName = longNameFrom(data);
        if (data.ConsumeIntegralInRange<int>(0, 7) == 0) {
            // A real entry whose name may be one a generated name would take.
            const QString existing =
                data.ConsumeBool() ? longName
                                   : generatedShortName(longName, data.ConsumeIntegral<quint32>());
            numbers.noteExisting(existing);
            if (isShortName(existing)) {
                inDirectory.insert(existing.toUpper());
            }
            continue;
        }
        const QString any = generatedShortName(longName, data.ConsumeIntegral<quint32>());
        if (!isShortName(any)) {
            fail("not an 8.3 name", longName, any);
        }
        const ShortNameNumbers::Generated given = numbers.next(longName);
        if (!isShortName(given.name)) {
            fail("not an 8.3 name", longName, given.name);
        }
        if (given.name != generatedShortName(longName, given.number)) {
            fail("not the name of its number", longName, given.name);
        }
        if (inDirectory.contains(given.name.toUpper())) {
            fail("taken already", longName, given.name);
        }
        inDirectory.insert(given.name.toUpper());
    }
    return 0;
}
