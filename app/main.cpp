// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvandor: creates a character for the tabletop role-playing game.
// The program starts with its splash window; closing the main window ends it.

#include "windows/shared/pictures.h"
#include "windows/flow/program.h"

#include <QApplication>

#ifdef KEL_INSTALLED
#include "windows/main/creat.h"
#include "windows/sheetout/fichemenu.h"
#include "installed_files.h"
#include "texts/program_files.h"
#endif

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvandor"));
    QApplication::setApplicationVersion(QStringLiteral(KEL_VERSION));
    // Lets the desktop match the windows to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvandor.Kelvandor"));
    // Message boxes and any other window show the program's icon too.
    QApplication::setWindowIcon(kel::pictures::windowIcon());

#ifdef KEL_INSTALLED
    // A system install: each file where the build fixed it, whatever the
    // folder the program is started from or its environment, and the
    // default language the administrator's.
    Program program(kel::ProgramFiles{QStringLiteral(KEL_INSTALLED_MESS),
                                      QStringLiteral(KEL_INSTALLED_LANG),
                                      kel::ProgramFiles::DefaultLanguage::Administrators});
    QObject::connect(&program, &Program::creatCreated, [](Creat *creat) {
        creat->ficheMenu().setPrintModule(QStringLiteral(KEL_INSTALLED_PRINT_MODULE));
    });
#else
    // The catalogue, the default language file and the print module lie
    // beside the program.
    Program program(QCoreApplication::applicationDirPath());
#endif
    program.demarre();
    return app.exec();
}
