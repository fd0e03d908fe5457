// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "platform/console.h"
#include "texts/catalogue.h"
#include "texts/message_numbers.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {

using kel::console::Stream;

// An answer of the command line, where its standard output or error goes;
// a program with neither (on Windows, started from the desktop or a
// shortcut) shows it in a box, the only place the player can read it.
void answer(Stream stream, const QString &text, int argc, char *argv[])
{
    if (kel::console::write(stream, text))
        return;
    QApplication app(argc, argv);
    setProgramNames();
    QMessageBox box(stream == Stream::Error ? QMessageBox::Warning : QMessageBox::Information,
                    QCoreApplication::applicationName(), text.trimmed(), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("lignecommande"));
    box.exec();
}

} // namespace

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
    const QStringList arguments = kel::console::arguments(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    CommandLine line;
    if (!parser.parse(arguments)) {
        answer(Stream::Error, parser.errorText() + u'\n', argc, argv);
        line.exitCode = 1;
        return line;
    }
    if (parser.isSet(version)) {
        setProgramNames();
        answer(Stream::Output,
               QCoreApplication::applicationName() + u' ' + QCoreApplication::applicationVersion()
                   + u'\n',
               argc, argv);
        line.exitCode = 0;
        return line;
    }
    if (parser.isSet(help)) {
        // Only the help reads the catalogue, which a core application finds;
        // a start pays nothing for either. It is gone before the answer,
        // which may need an application of its own.
        QString help;
        {
            QCoreApplication core(argc, argv);
            setProgramNames();
            const kel::Catalogue catalogue(programFiles());
            parser.setApplicationDescription(
                catalogue.lit_message(kel::message::programDescription));
            parser.addPositionalArgument(QStringLiteral("file"),
                                         catalogue.lit_message(kel::message::fileArgument),
                                         QStringLiteral("[file]"));
            help = parser.helpText();
        }
        answer(Stream::Output, help, argc, argv);
        line.exitCode = 0;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        answer(Stream::Error, files.join(u' ') + u'\n', argc, argv);
        line.exitCode = 1;
        return line;
    }
    if (!files.isEmpty())
        line.file = QFileInfo(files.first()).absoluteFilePath();
    return line;
}
