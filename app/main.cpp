// SPDX-License-Identifier: GPL-3.0-or-later
// Kelvandor: creates a character for the tabletop role-playing game.
// The program starts with its splash window; closing the main window ends it.

#include "app/commandline.h"
#include "windows/flow/program.h"
#include "windows/shared/pictures.h"

#include <QApplication>

#ifdef KEL_INSTALLED
#include "windows/main/creat.h"
#include "windows/sheetout/fichemenu.h"
#include "installed_files.h"
#include "texts/program_files.h"
#endif

namespace {

// Where the catalogue and the default language file lie, once an
// application exists to say where the program is.
kel::ProgramFiles programFiles()
{
#ifdef KEL_INSTALLED
    // A system install: each file where the build fixed it, whatever the
    // folder the program is started from or its environment, and the
    // default language the administrator's.
    return {QStringLiteral(KEL_INSTALLED_MESS), QStringLiteral(KEL_INSTALLED_LANG),
            kel::ProgramFiles::DefaultLanguage::Administrators};
#else
    // Beside the program, with the print module.
    return kel::ProgramFiles::beside(QCoreApplication::applicationDirPath());
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --help-all and --version are answered before any window
    // system is asked for, so that they work without a display; the
    // toolkit's own arguments stay for the application to read.
    const CommandLine command = readCommandLine(argc, argv, programFiles);
    if (command.exitCode)
        return *command.exitCode;

#ifdef KEL_SHIPPED_FONTS
    // The shipped fonts drawn by FreeType, as on Linux and in the tests, not
    // by the system's own engines, whose wider and taller letters overflow
    // the boxes; unless the user chose a platform of their own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication app(argc, argv);
    setProgramNames();
    applyToToolkit(command);
    // Lets the desktop match the windows to the installed menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kelvandor.Kelvandor"));
    // Message boxes and any other window show the program's icon too.
    QApplication::setWindowIcon(kel::pictures::windowIcon());

    Program program(programFiles());
#ifdef KEL_INSTALLED
    QObject::connect(&program, &Program::creatCreated, [](Creat *creat) {
        creat->ficheMenu().setPrintModule(QStringLiteral(KEL_INSTALLED_PRINT_MODULE));
    });
#endif
    program.demarre();
    if (!command.file.isEmpty())
        program.ouvre_apres_demarrage(command.file);
    return app.exec();
}
