// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/text/path_text.h"

#include <QStringDecoder>

#include "engine/text/display_name.h"

namespace ostrivel {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// A byte escape is a lone surrogate: the low half of a real pair (an emoji's, say) lies in the
// same range and must stay as it is.
bool isEscapedByte(QStringView path, qsizetype at) {
    const char16_t unit = path[at].unicode();
    return unit >= 0xDC80 && unit <= 0xDCFF && !(at > 0 && path[at - 1].isHighSurrogate());
}

// A valid UTF-8 sequence: its length in bytes (0 when the byte there does not start one) and the
// code point it stands for.
struct Sequence {
    int length = 0;
    char32_t code = 0;
};

// The sequence at `at`, decoded here rather than by QString::fromUtf8, which drops a byte-order
// mark: U+FEFF is a name's character like any other, wherever it stands.
Sequence validSequence(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t minimum = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        return {1, lead};
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return {};
    }
    if (at + length > bytes.size()) {
        return {};
    }
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < minimum || code > 0x10FFFF || surrogate) {
        return {};
    }
    return {length, code};
}

}  // namespace

// QString::fromUtf8 drops a byte order mark at the start of what it decodes, which would lose
// the U+FEFF that begins a name (and, decoded sequence by sequence, every U+FEFF of a path).
// Only such a name needs the decoder, whose setting up costs more than decoding a short name;
// stateless, so a sequence the name ends in before it is complete still shows as U+FFFD.
QString utf8Text(const char* bytes, qsizetype size) {
    const QByteArrayView text(bytes, size);
    if (!text.startsWith("\xef\xbb\xbf")) {
        return QString::fromUtf8(text);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    return decoder.decode(text);
}

QString pathFromBytes(const QByteArray& bytes) {
    QString path;
    path.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const Sequence sequence = validSequence(bytes, at);
        if (sequence.length == 0) {
            path +=
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
        } else {
            if (QChar::requiresSurrogates(sequence.code)) {
                path += QChar(QChar::highSurrogate(sequence.code));
                path += QChar(QChar::lowSurrogate(sequence.code));
            } else {
                path += QChar(static_cast<char16_t>(sequence.code));
            }
            at += sequence.length;
        }
    }
    return path;
}

QByteArray bytesFromPath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isEscapedByte(path, i)) {
            continue;
        }
        bytes += QStringView(path).mid(start, i - start).toUtf8();
        if (i < path.size()) {
            bytes += static_cast<char>(path[i].unicode() - kEscapeBase);
        }
        start = i + 1;
    }
    return bytes;
}

QString matchingText(const QString& path) {
    QString text = path;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        } else if (text[i].isSurrogate()) {
            text[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return text;
}

QString displayPath(const QString& path) {
    return displayName(path);
}

}  // namespace ostrivel
