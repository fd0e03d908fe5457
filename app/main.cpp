// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvandor: creates a character for the tabletop role-playing game.
// The program starts with its splash window; closing the main window ends it.

#include "app/commandline.h"
#include "windows/flow/program.h"
#include "windows/shared/pictures.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // --help and --version are answered before any window system is asked
    // for, so that they work without a display.
    const CommandLine command = readCommandLine(argc, argv);
    if (command.exitCode)
        return *command.exitCode;

    QApplication app(argc, argv);
    setProgramNames();
    // Lets the desktop match the windows to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvandor.Kelvandor"));
    // Message boxes and any other window show the program's icon too.
    QApplication::setWindowIcon(kel::pictures::windowIcon());

    // The catalogue and the default language file lie beside the program.
    Program program(QCoreApplication::applicationDirPath());
    program.demarre();
    if (!command.file.isEmpty())
        program.ouvre_apres_demarrage(command.file);
    return app.exec();
}
