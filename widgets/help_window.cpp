// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace ostrivel {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    // The desktop adds the program's name to every title but one that ends with it.
    setWindowTitle(tr("Help"));
    browser_ = new QTextBrowser(this);
    // Web links go to the desktop's browser instead of replacing the help page in this window.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(640, 560);
}

void HelpWindow::openContents(const QStringList& candidates) {
    QString found;
    // The order is the priority: the first readable file wins, and a folder or an unreadable file
    // of that name is passed over.
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable()) {
            found = info.absoluteFilePath();
            break;
        }
    }
    if (found.isEmpty()) {
        QString places;
        for (const QString& candidate : candidates) {
            // A path may contain "&" or "<", which the browser would otherwise take as markup.
            places += QStringLiteral("<li>%1</li>").arg(candidate.toHtmlEscaped());
        }
        browser_->setHtml(
            QStringLiteral("<h2>%1</h2><p>%2</p><ul>%3</ul>")
                .arg(tr("Help is not available").toHtmlEscaped(),
                     tr("The help file could not be found. Looked for:").toHtmlEscaped(), places));
    } else {
        // The page has to be loaded first, because the anchor is looked up in the document on
        // view.
        browser_->setSource(QUrl::fromLocalFile(found));
        browser_->scrollToAnchor(QStringLiteral("contents"));
    }
    // The window may already be open behind others or minimized, so showing it is followed by
    // bringing it forward.
    show();
    raise();
    activateWindow();
}

QStringList helpFileCandidates(const QString& name, const QStringList& dataDirectories) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    QStringList candidates{programDir.filePath(name)};
    for (const QString& dir : dataDirectories) {
        candidates.append(QDir(dir).filePath(name));
    }
    // An installed tree moved to another prefix keeps its data folder beside bin/.
    candidates.append(
        QDir::cleanPath(programDir.filePath(QStringLiteral("../share/ostrivel/")) + u'/' + name));
    // The first of two equal places stays, so the priority holds. Equality is by text, which is
    // why the path through ".." was cleaned: from /opt/x/bin it reads /opt/x/share/ostrivel/ and
    // the name.
    candidates.removeDuplicates();
    return candidates;
}

}  // namespace ostrivel
