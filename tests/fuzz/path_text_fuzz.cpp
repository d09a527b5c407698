// SPDX-License-Identifier: GPL-3.0-or-later
// The lossless path form: every byte string comes back from its path text as it was, alone and
// joined with others, and the text shown for it is composed and holds no escape.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdio>
#include <cstdlib>

#include "engine/text/path_text.h"

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& bytes) {
    std::fprintf(stderr, "%s: %s\n", what, bytes.toHex(' ').constData());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    using namespace ostrivel;
    FuzzedDataProvider data(bytes, size);
    const QByteArray first = QByteArray::fromStdString(data.ConsumeRandomLengthString(256));
    const QByteArray second = QByteArray::fromStdString(data.ConsumeRemainingBytesAsString());

    const QString path = pathFromBytes(first);
    if (bytesFromPath(path) != first) {
        fail("lost in the round trip", first);
    }
    // Paths are put together from the texts of their parts.
    const QString joined = path + u'/' + pathFromBytes(second);
    if (bytesFromPath(joined) != first + '/' + second) {
        fail("lost in a joined path", first + '/' + second);
    }
    // Valid UTF-8 reads as itself, a byte-order mark included wherever it stands (a decoder
    // that drops one at the start would name another file).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(first);
    if (!utf8.hasError() && path != decoded) {
        fail("valid UTF-8 read otherwise", first);
    }
    // The shown text is composed (NFC), so its length may differ from the path's: a composition
    // exclusion such as U+FB33 decomposes, a base and its accent compose.
    const QString shown = displayPath(path);
    if (shown != shown.normalized(QString::NormalizationForm_C)) {
        fail("shown in a form that is not composed", first);
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        const bool paired =
            (c.isHighSurrogate() && i + 1 < shown.size() && shown[i + 1].isLowSurrogate()) ||
            (c.isLowSurrogate() && i > 0 && shown[i - 1].isHighSurrogate());
        if (c.isSurrogate() && !paired) {
            fail("an escape is shown", first);
        }
    }
    return 0;
}
