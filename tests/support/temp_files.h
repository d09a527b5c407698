// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ostrivel::testing {

// What tests of output files look at: a folder's entries (hidden ones too, by name), a file's
// bytes, a PDF's page count, and the files of this process that have no name.

QStringList folderEntries(const QString& folder);
// Empty when the file cannot be read.
QByteArray fileContents(const QString& path);
// The page count a PDF's page tree declares; -1 when it declares none.
int pdfPageCount(const QByteArray& pdf);
// The folders holding the spool files this process has open: files without a name (O_TMPFILE),
// and named ones whose name begins with "." or "ostrivel-job-", as a spool file's does.
QStringList foldersOfSpoolFiles();

}  // namespace ostrivel::testing
