// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line read as the program reads it, then what the
// toolkit made of it once the application exists: the style, the layout
// direction, the font, the platform and the style sheet, one a line.

#include "app/commandline.h"

#include <QApplication>
#include <QFont>
#include <QStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    const CommandLine command = readCommandLine(argc, argv, [] {
        return kel::ProgramFiles::beside(QCoreApplication::applicationDirPath());
    });
    if (command.exitCode)
        return *command.exitCode;
    QApplication app(argc, argv);
    applyToToolkit(command);
    const QFont font = QApplication::font();
    std::printf("style %s\ndirection %s\nfont %s %d\nplatform %s\nstylesheet %s\nfile %s\n",
                qPrintable(QApplication::style()->name()),
                QApplication::layoutDirection() == Qt::RightToLeft ? "right-to-left" : "left-to-right",
                qPrintable(font.family()), font.pointSize(),
                qPrintable(QGuiApplication::platformName()),
                qPrintable(app.styleSheet().simplified()), qPrintable(command.file));
    return 0;
}
