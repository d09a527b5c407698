#include "widgets/message_boxes.h"

#include <QMessageBox>

namespace ostrivel {

namespace {

class SystemMessageBoxes : public MessageBoxes {
  public:
    void show(QWidget* parent, Kind kind, const QString& title, const QString& text) override {
        QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::Information,
                        title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

}  // namespace

std::unique_ptr<MessageBoxes> makeSystemMessageBoxes() {
    return std::make_unique<SystemMessageBoxes>();
}

void showErrorBox(MessageBoxes& boxes, QWidget* parent, const QString& message) {
    boxes.show(parent, MessageBoxes::Kind::Error, QStringLiteral("Ostrivel"),
               message + QLatin1Char('.'));
}

}  // namespace ostrivel
