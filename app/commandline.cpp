// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "platform/console.h"
#include "texts/catalogue.h"
#include "texts/message_numbers.h"
#include "windows/shared/modalbox.h"
#include "windows/shared/toolkittexts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The lines of the help options, from the catalogue where the toolkit's
// translation has none of its own (the French one lacks them): queried
// after the toolkit's, so that its own words come first.
class HelpLines final : public QTranslator {
public:
    HelpLines(const kel::Catalogue &catalogue, QObject *parent)
        : QTranslator(parent), m_catalogue(catalogue)
    {
        setObjectName(QStringLiteral("helpLines"));
    }

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QCommandLineParser") != 0)
            return {};
        if (qstrcmp(sourceText, "Displays help on commandline options.") == 0)
            return m_catalogue.lit_message(kel::message::helpLine);
        if (qstrcmp(sourceText, "Displays help including Qt specific options.") == 0)
            return m_catalogue.lit_message(kel::message::helpAllLine);
        return {};
    }

private:
    const kel::Catalogue &m_catalogue;
};

// The toolkit's own arguments, which it takes out of the command line when
// the application is made (the core, the windows, the widgets and the X11
// platform each read theirs), and -font, which it read in earlier versions
// and the program still applies. They are the toolkit's: the program
// accepts them, with or without their value as the toolkit wants it, and
// lists them where the toolkit does (--help-all), not in its own help.
struct ToolkitArgument {
    const char *name;
    bool takesValue;
};
constexpr ToolkitArgument toolkitArguments[] = {
    {"qmljsdebugger", true}, {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},        {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowicon", true},   {"icon", true},
    {"qwindowtitle", true},  {"title", true},         {"reverse", false},
    {"session", true},       {"testability", false},  {"style", true},
    {"stylesheet", true},    {"widgetcount", false},  {"display", true},
    {"name", true},          {"visual", true},        {"dograb", false},
    {"nograb", false},       {"font", true},
};

// The parser of the program's arguments. Every word with one dash is a
// name ("-style", as the toolkit reads it), not letters run together.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption font{QStringLiteral("font"), QString(), QStringLiteral("font")};

    Parser()
    {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        for (const ToolkitArgument &a : toolkitArguments) {
            const QString name = QLatin1String(a.name);
            QCommandLineOption option = name == font.names().first() ? font
                : a.takesValue ? QCommandLineOption(name, QString(), name)
                               : QCommandLineOption(name);
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }

    // The texts of the help, in the language in effect.
    void describe(const kel::Catalogue &catalogue)
    {
        parser.setApplicationDescription(catalogue.lit_message(kel::message::programDescription));
        const QString file = catalogue.lit_message(kel::message::fileArgumentName);
        parser.addPositionalArgument(file, catalogue.lit_message(kel::message::fileArgument),
                                     u'[' + file + u']');
    }
};

// Every argument as the system gave it (on Windows from its UTF-16 command
// line, whatever the code page).
QStringList argumentsOf(int argc, char *argv[]) { return kel::console::arguments(argc, argv); }

// An application to say something in the language in effect: the
// catalogue and the toolkit's translation for its texts. --help-all lists
// the toolkit's arguments as only an application of the windows knows
// them, made here on the platform that needs no display; an answer that
// goes to a box (no console, file or pipe to take it) needs the windows
// on the screen.
class Speaker {
public:
    enum class Application { Core, Offscreen, Screen };

    Speaker(int argc, char *argv[], Application kind,
            const std::function<kel::ProgramFiles()> &programFiles)
    {
        if (kind == Application::Offscreen) {
            m_argv.assign(argv, argv + argc);
            static char platform[] = "-platform", offscreen[] = "offscreen";
            m_argv.push_back(platform);
            m_argv.push_back(offscreen);
            m_argc = int(m_argv.size());
            m_app = std::make_unique<QApplication>(m_argc, m_argv.data());
        } else if (kind == Application::Screen) {
            m_argc = argc;
            m_app = std::make_unique<QApplication>(m_argc, argv);
        } else {
            m_argc = argc;
            m_app = std::make_unique<QCoreApplication>(m_argc, argv);
        }
        setProgramNames();
        m_catalogue = std::make_unique<kel::Catalogue>(programFiles());
        QCoreApplication::installTranslator(new HelpLines(*m_catalogue, m_app.get()));
        m_texts = new ToolkitTexts(m_app.get());
        m_texts->follow(m_catalogue->numero_langue_en_vigueur().value_or(0));
    }

    const kel::Catalogue &catalogue() const { return *m_catalogue; }

private:
    int m_argc = 0;
    std::vector<char *> m_argv;
    std::unique_ptr<QCoreApplication> m_app;
    std::unique_ptr<kel::Catalogue> m_catalogue;
    ToolkitTexts *m_texts = nullptr;
};

// An answer where the standard output or error goes: the console the
// program was started from, a file or a pipe. A program with none (on
// Windows, started from the desktop or a shortcut) shows it in a box, the
// only place the player can read it: on the screen, in the application
// of the windows the Speaker made for it, or in one of its own for the
// version, which needs no Speaker.
void printTo(std::FILE *stream, const QString &text)
{
    using kel::console::Stream;
    const Stream to = stream == stderr ? Stream::Error : Stream::Output;
    if (kel::console::write(to, text))
        return;
    std::unique_ptr<QApplication> own;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        if (QCoreApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "kelvandor";
        static char *argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
        setProgramNames();
    }
    QMessageBox box(to == Stream::Error ? QMessageBox::Warning : QMessageBox::Information,
                    QCoreApplication::applicationName(), text.trimmed(), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("lignecommande"));
    modalbox::exec(box);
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
    const QStringList arguments = argumentsOf(argc, argv);
    CommandLine line;
    // Where the answer goes: the help to the standard output, a refusal to
    // the error, as the second parse below decides them.
    using kel::console::Stream;
    Stream answer = Stream::Error;
    {
        Parser first;
        const bool parsed = first.parser.parse(arguments);
        if (parsed && first.parser.isSet(first.version)) {
            setProgramNames();
            printTo(stdout, QCoreApplication::applicationName() + u' '
                                + QCoreApplication::applicationVersion() + u'\n');
            line.exitCode = 0;
            return line;
        }
        const bool answers = !parsed || first.parser.isSet(first.help)
            || first.parser.isSet(QStringLiteral("help-all"))
            || first.parser.positionalArguments().size() > 1;
        if (!answers) {
            if (!first.parser.positionalArguments().isEmpty())
                line.file = QFileInfo(first.parser.positionalArguments().first()).absoluteFilePath();
            line.font = first.parser.value(first.font);
            return line;
        }
        if (parsed && (first.parser.isSet(first.help) || first.parser.isSet(QStringLiteral("help-all"))))
            answer = Stream::Output;
    }

    // Only what answers reads the catalogue and the toolkit's translation;
    // a start pays nothing for either. The parse is made again under the
    // translation, which words its errors.
    const bool helpAll = arguments.contains(QStringLiteral("--help-all"))
        || arguments.contains(QStringLiteral("-help-all"));
    Speaker speaker(argc, argv,
                    !kel::console::reaches(answer) ? Speaker::Application::Screen
                    : helpAll                      ? Speaker::Application::Offscreen
                                                   : Speaker::Application::Core,
                    programFiles);
    Parser again;
    again.describe(speaker.catalogue());
    line.exitCode = 0;
    if (!again.parser.parse(arguments)) {
        printTo(stderr, again.parser.errorText() + u'\n');
        line.exitCode = 1;
    } else if (again.parser.isSet(QStringLiteral("help-all"))) {
        // Prints the help with the toolkit's arguments and ends the program
        // with status 0, as the toolkit's programs do.
        again.parser.process(*QCoreApplication::instance());
    } else if (again.parser.isSet(again.help)) {
        printTo(stdout, again.parser.helpText());
    } else {
        const QStringList files = again.parser.positionalArguments();
        QString text = speaker.catalogue().lit_message(kel::message::oneFileOnly);
        text.replace(QLatin1String("%1"), QString::number(files.size()));
        for (const QString &file : files)
            text += QStringLiteral("\n  ") + file;
        printTo(stderr, text + u'\n');
        line.exitCode = 1;
    }
    return line;
}

void applyToToolkit(const CommandLine &line)
{
    QFont font;
    if (!line.font.isEmpty() && font.fromString(line.font))
        QApplication::setFont(font);
}
