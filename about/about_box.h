// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QTextEdit;

namespace ostrivel {

// The About box: the program's name and version on aqua. One instance lives as long as the
// program; it is shown without being modal and only ever hidden, never destroyed, by its OK
// button or its close button.
class AboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit AboutBox(QWidget* parent = nullptr);

    // Makes the box visible where it was last and brings it to the front.
    void showBox();

    QPushButton* okButton() const { return okButton_; }
    // The aqua panel and, filling it, the text of the program's name and version.
    QFrame* versionPanel() const { return versionPanel_; }
    QTextEdit* versionText() const { return versionText_; }

  private:
    QPushButton* okButton_;
    QFrame* versionPanel_;
    QTextEdit* versionText_;
    bool positioned_ = false;
};

}  // namespace ostrivel
