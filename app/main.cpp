#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Ostrivel"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ostrivel"));
    window.show();
    return QApplication::exec();
}
