// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/message_boxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>

namespace ostrivel {

namespace {

class SystemMessageBoxes : public MessageBoxes {
  public:
    void show(QWidget* parent, Kind kind, const QString& title, const QString& text) override {
        const std::unique_ptr<QMessageBox> box = makeMessageBox(parent, kind, title, text);
        box->exec();
    }
    void showSpoken(QWidget* parent, Kind kind, const QString& title, const QString& text,
                    const QString& spoken) override {
        const std::unique_ptr<QMessageBox> box = makeMessageBox(parent, kind, title, text);
        speakMessageAs(*box, spoken);
        box->exec();
    }
};

}  // namespace

QString titleAsShown(const QString& title) {
    const QString program = QGuiApplication::applicationDisplayName();
    if (program.isEmpty() || title.endsWith(program)) {
        return title;
    }
    return title + QStringLiteral(" \u2014 ") + program;
}

int messageBoxMinimumWidth(const QString& title) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Room beside the title for the window's icon and its buttons, which the window manager
    // draws about a line's height wide each, with some space between.
    return metrics.horizontalAdvance(titleAsShown(title)) + 10 * metrics.height();
}

// A box with a short text (the cancel click's "600") would be as narrow as its text, and the
// window manager then cuts its title to an ellipsis: the box is kept wide enough for its title.
std::unique_ptr<QMessageBox> makeMessageBox(QWidget* parent, MessageBoxes::Kind kind,
                                            const QString& title, const QString& text) {
    auto box = std::make_unique<QMessageBox>(
        kind == MessageBoxes::Kind::Error ? QMessageBox::Critical : QMessageBox::Information, title,
        text, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    // QMessageBox fixes its own size from its layout, so the width is asked for there.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(messageBoxMinimumWidth(title), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void speakMessageAs(QMessageBox& box, const QString& spoken) {
    box.setAccessibleDescription(spoken);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(spoken);
    }
}

std::unique_ptr<MessageBoxes> makeSystemMessageBoxes() {
    return std::make_unique<SystemMessageBoxes>();
}

QString withFullStop(const QString& message) {
    const QString text = message.trimmed();
    return text.endsWith(u'.') ? text : text + u'.';
}

void showErrorBox(MessageBoxes& boxes, QWidget* parent, const QString& message) {
    boxes.show(parent, MessageBoxes::Kind::Error, QStringLiteral("Ostrivel"),
               withFullStop(message));
}

}  // namespace ostrivel
