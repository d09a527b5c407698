// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_box.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPalette>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "widgets/design_scale.h"

namespace ostrivel {

namespace {

const QColor kAqua(0, 255, 255);

// The empty first entry becomes a blank line above the name once the list is joined with newlines,
// so the text is three lines long. The translation context is spelled out because a free function
// has no tr() of its own.
QStringList versionLines() {
    return {QString(), QStringLiteral("Ostrivel 1.1"),
            QCoreApplication::translate("ostrivel::AboutBox", "for Linux")};
}

// The panel is disabled so that the text takes no focus and no mouse input; the palette keeps
// the text black on aqua instead of the greyed look of a disabled control.
QPalette aquaPalette(const QPalette& base) {
    QPalette palette = base;
    // Window and WindowText serve the dialog and the frame, Base and Text the text edit, so one
    // palette suits all three.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, kAqua);
        palette.setColor(group, QPalette::Base, kAqua);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    return palette;
}

// Formats only the blocks that exist at the time of the call, so it must run after the text is
// set. Merging changes the alignment and leaves the other block properties alone.
void centreAllLines(QTextEdit* text) {
    QTextCursor cursor(text->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(format);
}

}  // namespace

// CustomizeWindowHint drops the default title bar hints, so only those listed here remain and
// there is no minimise or maximise button.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    const DesignScale scale = DesignScale::forDesktop();
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About Ostrivel"));
    setModal(false);
    setFixedSize(scale.size(332, 243));
    setAutoFillBackground(true);
    setPalette(aquaPalette(palette()));

    okButton_ = new QPushButton(tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    // In design units the panel ends at 8 + 161 = 169, which leaves 15 above the button; the
    // button ends at 184 + 45 = 229, 14 above the bottom edge.
    okButton_->setGeometry(scale.rect(124, 184, 89, 45));
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    // Hiding skips accept(), so neither accepted nor finished is emitted when OK is clicked.
    connect(okButton_, &QPushButton::clicked, this, &QDialog::hide);

    versionPanel_ = new QFrame(this);
    versionPanel_->setObjectName(QStringLiteral("versionPanel"));
    versionPanel_->setGeometry(scale.rect(8, 8, 317, 161));
    versionPanel_->setFrameShape(QFrame::NoFrame);
    versionPanel_->setAutoFillBackground(true);
    versionPanel_->setPalette(aquaPalette(versionPanel_->palette()));
    // Also disables the text edit created inside the panel below, which is then painted with the
    // Disabled colours of its palette.
    versionPanel_->setEnabled(false);

    versionText_ = new QTextEdit(versionPanel_);
    versionText_->setObjectName(QStringLiteral("versionText"));
    versionText_->setGeometry(
        versionPanel_->rect());  // the box is fixed, so filling once is enough
    versionText_->setReadOnly(true);
    versionText_->setFrameShape(QFrame::NoFrame);
    versionText_->setTextInteractionFlags(Qt::NoTextInteraction);
    versionText_->setFocusPolicy(Qt::NoFocus);
    versionText_->setContextMenuPolicy(Qt::NoContextMenu);
    versionText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    versionText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    versionText_->setPalette(aquaPalette(versionText_->palette()));
    QFont bold = versionText_->font();
    bold.setBold(true);
    versionText_->setFont(bold);
    versionText_->setPlainText(versionLines().join(u'\n'));
    centreAllLines(versionText_);

    setTabOrder(okButton_, versionText_);
}

void AboutBox::showBox() {
    // Only the first call places the box, so a position the user has dragged it to survives later
    // calls.
    if (!positioned_) {
        const DesignScale scale = DesignScale::forDesktop();
        move(scale.toScreen(308), scale.toScreen(245));
        positioned_ = true;
    }
    show();
    // For a box that is already visible show() changes nothing; these two calls bring it forward.
    raise();
    activateWindow();
}

}  // namespace ostrivel
