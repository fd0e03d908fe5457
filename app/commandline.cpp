// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "texts/catalogue.h"
#include "texts/message_numbers.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

void setProgramNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Kelvandor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEL_VERSION));
}

CommandLine readCommandLine(int argc, char *argv[],
                            const std::function<kel::ProgramFiles()> &programFiles)
{
    // A start without arguments has nothing to parse, and pays nothing for
    // it; the parsing needs no application either way.
    if (argc <= 1)
        return {};
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    CommandLine line;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        line.exitCode = 1;
        return line;
    }
    if (parser.isSet(version)) {
        setProgramNames();
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        line.exitCode = 0;
        return line;
    }
    if (parser.isSet(help)) {
        // Only the help reads the catalogue, which a core application finds;
        // a start pays nothing for either.
        QCoreApplication core(argc, argv);
        setProgramNames();
        const kel::Catalogue catalogue(programFiles());
        parser.setApplicationDescription(catalogue.lit_message(kel::message::programDescription));
        parser.addPositionalArgument(QStringLiteral("file"), catalogue.lit_message(kel::message::fileArgument),
                                     QStringLiteral("[file]"));
        std::printf("%s", qPrintable(parser.helpText()));
        line.exitCode = 0;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "%s\n", qPrintable(files.join(u' ')));
        line.exitCode = 1;
        return line;
    }
    if (!files.isEmpty())
        line.file = QFileInfo(files.first()).absoluteFilePath();
    return line;
}
