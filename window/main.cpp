/*
 * Creates the application and shows Form1 maximized, then runs the event loop.
 */
#include <QApplication>

#include "Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // MsgBox uses this name as its title when none is given.
    QApplication::setApplicationName(QStringLiteral("Pivra"));
    pivra::Form1 form;
    form.showMaximized();
    return app.exec();
}
