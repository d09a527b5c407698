#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
class QTextEdit;

namespace ostrivel {

// The About box: the program's name and version on aqua. One instance lives as long as the
// program; it is shown without being modal and only ever hidden, never destroyed, by its OK
// button or its close button.
class TfrmAbout : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // Makes the box visible where it was last and brings it to the front.
    void showBox();

    QPushButton* cmdOK;
    QFrame* Panel1;
    QTextEdit* Memo1;

  public slots:
    void cmdOKClick();

  private:
    bool positioned_ = false;
};

}  // namespace ostrivel
