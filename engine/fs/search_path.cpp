// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/search_path.h"

#include "engine/text/display_name.h"
#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

QString lastComponent(const QString& text) {
    return text.mid(text.lastIndexOf(u'/') + 1);
}

// The directory bytes of `prefix` ("/home/a/" gives "/home/a", "/" stays "/").
QByteArray directoryBytes(const QString& prefix) {
    QString dir = prefix;
    if (dir.size() > 1 && dir.endsWith(u'/')) {
        dir.chop(1);
    }
    return bytesFromPath(dir);
}

}  // namespace

SearchPath makeTopSearchPath(const QString& directory, const QString& pattern) {
    SearchPath path;
    const QString joined =
        directory.endsWith(u'/') ? directory + pattern : directory + u'/' + pattern;
    path.text = displayPath(joined);
    // A byte of the pattern that is not UTF-8 matches such a byte of a name, which the name's
    // text holds as U+FFFD; a directory part keeps its bytes for opening.
    path.pattern = matchingText(lastComponent(joined));
    path.userPattern = pattern;
    path.baseFd = AT_FDCWD;
    path.dirPath = directoryBytes(directoryPrefix(joined));
    return path;
}

SearchPath makeSubSearchPath(const QString& parentPrefix, const QString& userPattern, int parentFd,
                             const QByteArray& rawName) {
    SearchPath path;
    path.text = parentPrefix + displayName(decodeName(rawName)) + u'/' + displayPath(userPattern);
    path.pattern = matchingText(lastComponent(userPattern));
    path.userPattern = userPattern;
    path.baseFd = parentFd;
    path.dirPath = rawName;
    const qsizetype slash = userPattern.lastIndexOf(u'/');
    if (slash >= 0) {
        path.dirPath += '/' + bytesFromPath(userPattern.left(slash));
    }
    return path;
}

QString directoryPrefix(const QString& searchPathText) {
    return searchPathText.left(searchPathText.lastIndexOf(u'/') + 1);
}

QString directoryPart(const QString& searchPathText) {
    QString prefix = directoryPrefix(searchPathText);
    if (prefix.size() > 1 && prefix.endsWith(u'/') && prefix.at(prefix.size() - 2) != u'/') {
        prefix.chop(1);
    }
    return prefix;
}

QString decodeName(const QByteArray& raw) {
    return QString::fromUtf8(raw);
}

}  // namespace ostrivel
