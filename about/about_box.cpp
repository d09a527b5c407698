#include "about/about_box.h"

#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "about/design_scale.h"

namespace ostrivel {

namespace {

const QColor kAqua(0, 255, 255);

QStringList memoLines() {
    return {QString(), QStringLiteral("Ostrivel 1.1"), QStringLiteral("for Linux")};
}

// The panel is disabled so that the memo takes no focus and no mouse input; the palette keeps
// the text black on aqua instead of the greyed look of a disabled control.
QPalette aquaPalette(const QPalette& base) {
    QPalette palette = base;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, kAqua);
        palette.setColor(group, QPalette::Base, kAqua);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    return palette;
}

void centreAllLines(QTextEdit* memo) {
    QTextCursor cursor(memo->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(format);
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    const DesignScale scale = DesignScale::forDesktop();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Ostrivel"));
    setModal(false);
    setFixedSize(scale.size(332, 243));
    setAutoFillBackground(true);
    setPalette(aquaPalette(palette()));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(scale.rect(124, 184, 89, 45));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmAbout::cmdOKClick);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(scale.rect(8, 8, 317, 161));
    Panel1->setFrameShape(QFrame::NoFrame);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(aquaPalette(Panel1->palette()));
    Panel1->setEnabled(false);

    Memo1 = new QTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Panel1->rect());  // the box is fixed, so filling once is enough
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setTextInteractionFlags(Qt::NoTextInteraction);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setContextMenuPolicy(Qt::NoContextMenu);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setPalette(aquaPalette(Memo1->palette()));
    QFont bold = Memo1->font();
    bold.setBold(true);
    Memo1->setFont(bold);
    Memo1->setPlainText(memoLines().join(u'\n'));
    centreAllLines(Memo1);

    setTabOrder(cmdOK, Memo1);
}

void TfrmAbout::showBox() {
    if (!positioned_) {
        const DesignScale scale = DesignScale::forDesktop();
        move(scale.toScreen(308), scale.toScreen(245));
        positioned_ = true;
    }
    show();
    raise();
    activateWindow();
}

void TfrmAbout::cmdOKClick() {
    hide();
}

}  // namespace ostrivel
