// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvandor: creates a character for the tabletop role-playing game.
// The program starts with its splash window; closing the main window ends it.

#include "windows/shared/pictures.h"
#include "windows/flow/program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvandor"));
    QApplication::setApplicationVersion(QStringLiteral(KEL_VERSION));
    // Lets the desktop match the windows to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvandor.Kelvandor"));
    // Message boxes and any other window show the program's icon too.
    QApplication::setWindowIcon(kel::pictures::windowIcon());

    // The catalogue and the default language file lie beside the program.
    Program program(QCoreApplication::applicationDirPath());
    program.demarre();
    return app.exec();
}
