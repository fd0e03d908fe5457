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
// lists those the toolkit lists, in its order and its words (translated by
// its own translation), under --help-all alone. The program prints that
// list itself, as it prints --help: the toolkit's printing goes through the
// system's 8-bit code page, which on Windows turns accents into '?'.
enum class Listed { Never, Always, OnX11 };
struct ToolkitArgument {
    const char *name;
    const char *value; // the name of its value, null when it takes none
    Listed listed;
    const char *description;
};
constexpr ToolkitArgument toolkitArguments[] = {
    {"qmljsdebugger", "value", Listed::Always,
     "Activates the QML/JS debugger with a specified port. The value must be of format "
     "port:1234[,block]. \"block\" makes the application wait for a connection."},
    {"platform", "platformName[:options]", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication",
                       "QPA plugin. See QGuiApplication documentation for available options for each plugin.")},
    {"platformpluginpath", "path", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication", "Path to the platform plugins.")},
    {"platformtheme", "theme", Listed::Always, QT_TRANSLATE_NOOP("QGuiApplication", "Platform theme.")},
    {"plugin", "plugin", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication", "Additional plugins to load, can be specified multiple times.")},
    {"qwindowgeometry", "geometry", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication",
                       "Window geometry for the main window, using the X11-syntax, like 100x100+50+50.")},
    {"qwindowicon", "icon", Listed::Always, QT_TRANSLATE_NOOP("QGuiApplication", "Default window icon.")},
    {"qwindowtitle", "title", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication", "Title of the first window.")},
    {"reverse", nullptr, Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication",
                       "Sets the application's layout direction to Qt::RightToLeft (debugging helper).")},
    {"session", "session", Listed::Always,
     QT_TRANSLATE_NOOP("QGuiApplication", "Restores the application from an earlier session.")},
    {"display", "display", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "Display name, overrides $DISPLAY.")},
    {"name", "name", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "Instance name according to ICCCM 4.1.2.5.")},
    {"nograb", nullptr, Listed::OnX11,
     QT_TRANSLATE_NOOP("QGuiApplication", "Disable mouse grabbing (useful in debuggers).")},
    {"dograb", nullptr, Listed::OnX11,
     QT_TRANSLATE_NOOP("QGuiApplication", "Force mouse grabbing (even when running in a debugger).")},
    {"visual", "id", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "ID of the X11 Visual to use.")},
    {"geometry", "geometry", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "Alias for --qwindowgeometry.")},
    {"icon", "icon", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "Alias for --qwindowicon.")},
    {"title", "title", Listed::OnX11, QT_TRANSLATE_NOOP("QGuiApplication", "Alias for --qwindowtitle.")},
    {"testability", nullptr, Listed::Never, nullptr},
    {"style", "style", Listed::Never, nullptr},
    {"stylesheet", "stylesheet", Listed::Never, nullptr},
    {"widgetcount", nullptr, Listed::Never, nullptr},
    {"font", "font", Listed::Never, nullptr},
};

// Whether the toolkit lists the X11 platform's arguments: on the X11
// desktops of Unix, where it reads them.
bool toolkitListsX11()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    return qgetenv("XDG_SESSION_TYPE") == "x11";
#else
    return false;
#endif
}

// The parser of the program's arguments. Every word with one dash is a
// name ("-style", as the toolkit reads it), not letters run together. The
// toolkit's arguments are hidden from the help, unless `listToolkit` (the
// help of --help-all), where those it lists show, after the program's own.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption font{QStringLiteral("font"), QString(), QStringLiteral("font")};

    explicit Parser(bool listToolkit = false)
    {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        const bool x11 = listToolkit && toolkitListsX11();
        for (const ToolkitArgument &a : toolkitArguments) {
            const QString name = QLatin1String(a.name);
            QCommandLineOption option = name == font.names().first() ? font
                : a.value ? QCommandLineOption(name, QString(), QLatin1String(a.value))
                          : QCommandLineOption(name);
            const bool listed = listToolkit
                && (a.listed == Listed::Always || (a.listed == Listed::OnX11 && x11));
            if (listed)
                option.setDescription(QCoreApplication::translate("QGuiApplication", a.description));
            else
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

// An application to say something in the language in effect: the
// catalogue and the toolkit's translation for its texts. An answer that
// goes to a box (no console, file or pipe to take it) needs the windows on
// the screen; any other, no windows at all.
class Speaker {
public:
    enum class Application { Core, Screen };

    Speaker(int argc, char *argv[], Application kind,
            const std::function<kel::ProgramFiles()> &programFiles)
        : m_argc(argc)
    {
        if (kind == Application::Screen)
            m_app = std::make_unique<QApplication>(m_argc, argv);
        else
            m_app = std::make_unique<QCoreApplication>(m_argc, argv);
        setProgramNames();
        m_catalogue = std::make_unique<kel::Catalogue>(programFiles());
        QCoreApplication::installTranslator(new HelpLines(*m_catalogue, m_app.get()));
        m_texts = new ToolkitTexts(m_app.get());
        m_texts->follow(m_catalogue->numero_langue_en_vigueur().value_or(0));
    }

    const kel::Catalogue &catalogue() const { return *m_catalogue; }

private:
    int m_argc = 0;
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
    // Every argument as the system gave it (on Windows from its UTF-16
    // command line, whatever the code page).
    const QStringList arguments = kel::console::arguments(argc, argv);
    CommandLine line;
    // Where the answer goes: the help to the standard output, a refusal to
    // the error, as the second parse below decides them.
    using kel::console::Stream;
    Stream answer = Stream::Error;
    bool helpAll = false;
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
        helpAll = parsed && first.parser.isSet(QStringLiteral("help-all"));
        const bool answers = !parsed || first.parser.isSet(first.help) || helpAll
            || first.parser.positionalArguments().size() > 1;
        if (!answers) {
            if (!first.parser.positionalArguments().isEmpty())
                line.file = QFileInfo(first.parser.positionalArguments().first()).absoluteFilePath();
            line.font = first.parser.value(first.font);
            return line;
        }
        if (parsed && (first.parser.isSet(first.help) || helpAll))
            answer = Stream::Output;
    }

    // Only what answers reads the catalogue and the toolkit's translation;
    // a start pays nothing for either. The parse is made again under the
    // translation, which words its errors and, for --help-all, the
    // toolkit's arguments it lists.
    Speaker speaker(argc, argv,
                    kel::console::reaches(answer) ? Speaker::Application::Core
                                                  : Speaker::Application::Screen,
                    programFiles);
    Parser again(helpAll);
    again.describe(speaker.catalogue());
    line.exitCode = 0;
    if (!again.parser.parse(arguments)) {
        printTo(stderr, again.parser.errorText() + u'\n');
        line.exitCode = 1;
    } else if (helpAll || again.parser.isSet(again.help)) {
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
