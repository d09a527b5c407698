// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QTextBrowser;

namespace ostrivel {

// The program's help window: the HTML help file in a browser of its own, opened on its
// contents. It reports a missing help file itself.
class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Opens the first of `candidates` that exists, at its contents; tells which places were
    // looked in when none does.
    void openContents(const QStringList& candidates);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

// The places the help file `name` is looked for: beside the program, in each data folder, then
// in share/ostrivel beside the program's bin folder.
QStringList helpFileCandidates(const QString& name, const QStringList& dataDirectories);

}  // namespace ostrivel
