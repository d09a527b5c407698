// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>

#include <QByteArray>
#include <QString>

namespace ostrivel {

// A directory joined with a file pattern. `text` is what the user sees (status bar, headings,
// directory lines): the directory, exactly one "/", then the pattern; the root already ends in
// its separator, so "/" and "*.*" give "/*.*". The directory itself is reached through `baseFd`
// and the raw bytes of `dirPath`, so names that are not UTF-8 and trees deeper than the system's
// path limit still open: the walk hands each subdirectory the descriptor of its parent.
struct SearchPath {
    QString text;
    // The last component of `text`, matched against the entries' names.
    QString pattern;
    // The pattern as the user typed it; every subdirectory's SearchPath carries it again.
    QString userPattern;
    // Directory that a relative `dirPath` is resolved against. Borrowed, never closed here: the
    // walk level that built this SearchPath owns it and keeps it open while the path is in use.
    int baseFd = AT_FDCWD;
    // Raw bytes of the directory: absolute for the top of a run, relative to `baseFd` below it.
    QByteArray dirPath;
};

// The SearchPath of a run: `directory` (absolute, "/" for the root) joined with `pattern`, taken
// as typed. A pattern that holds "/" names a directory below, as a path would.
SearchPath makeTopSearchPath(const QString& directory, const QString& pattern);

// The SearchPath of the subdirectory `rawName` of the directory whose prefix is `parentPrefix`
// ("/home/a/"), opened through `parentFd` (the parent level's open directory) and carrying the
// user's pattern. A walk need not keep a whole SearchPath for every level.
SearchPath makeSubSearchPath(const QString& parentPrefix, const QString& userPattern, int parentFd,
                             const QByteArray& rawName);

// The text up to and including its last "/": "/home/a/" for "/home/a/*.txt", "/" for "/*.*".
QString directoryPrefix(const QString& searchPathText);

// The directory of a SearchPath as its directory line shows it: the prefix without its final
// "/", unless that "/" is the root ("/home/a" for "/home/a/*.txt", "/" for "/*.*").
QString directoryPart(const QString& searchPathText);

// Decodes raw name bytes for display and sorting: UTF-8, with U+FFFD for bytes that are not.
QString decodeName(const QByteArray& raw);

}  // namespace ostrivel
