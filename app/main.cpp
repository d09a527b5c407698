#include <QApplication>

#include "main/startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return ostrivel::runProgram(app, QStringLiteral(OSTRIVEL_DATADIR));
}
