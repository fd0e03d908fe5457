// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the real program: --help, --help-all and --version
// answer without any display, wholly in the language in effect; the
// toolkit's own arguments are taken and reach the toolkit; a wrong option
// and more than one file are refused with a reason.

#include "program_folder.h"

#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QProcessEnvironment>
#include <QTest>

#include "texts/catalogue.h"
#include "texts/message_numbers.h"

using namespace kel::test;

namespace {

// Runs the built program as a separate process and judges it only by its exit code, standard
// output and standard error, which run() gathers into a Run. Each test first copies the program
// into its own folder, then calls run() once per command line. The code stays -1 until the process
// has finished, so a failed start or a timeout cannot pass for an answer.
struct Run {
    int code = -1;
    QString out, err;
};

// The program (or `program`), copied with the shipped catalogue and
// `langIni` into a folder of its own, run with `arguments` and no display
// at all.
Run run(const ProgramFolder &folder, const QStringList &arguments,
        const char *program = KEL_PROGRAM_NAME)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(folder.file(program), arguments);
    Run r;
    if (!process.waitForFinished(30000))
        return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    // A Windows console program's text mode ends its lines with CR LF.
    r.out = QString::fromUtf8(process.readAllStandardOutput()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.err = QString::fromUtf8(process.readAllStandardError()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r;
}

// A folder with the program and the probe, in language `langue`.
struct Programs : ProgramFolder {
    explicit Programs(int langue = 1) : ProgramFolder(langIniOf(langue))
    {
        copied = ok() && QFile::copy(QStringLiteral(KEL_PROGRAM), file(KEL_PROGRAM_NAME))
            && QFile::copy(QStringLiteral(KEL_PROBE), file("probe"));
    }
    bool copied = false;
};

// The toolkit's own texts of a command line, as its sources have them.
constexpr const char *parserTexts[] = {
    "Usage: %1", "Options:", "Arguments:", "Displays help on commandline options.",
    "Displays help including Qt specific options.", "Displays version information.",
};

// The toolkit's translation of a language, as the system installs it.
struct ToolkitTranslation {
    explicit ToolkitTranslation(int langue)
    {
        const QString code = langue == 1 ? QStringLiteral("fr") : langue == 3 ? QStringLiteral("de") : QString();
        if (!code.isEmpty())
            loaded = translator.load(QStringLiteral("qtbase_") + code,
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    // The translation of `source` by the command line's parser, empty
    // where it has none.
    QString of(const char *source) const
    {
        return loaded ? translator.translate("QCommandLineParser", source) : QString();
    }
    QTranslator translator;
    bool loaded = false;
};

// The toolkit's arguments, each with its value where it takes one.
QList<QStringList> toolkitArguments(const QString &folder)
{
    return {
        {"-style", "fusion"}, {"--style=fusion"}, {"-style=fusion"}, {"--style", "fusion"},
        {"-platform", "offscreen"}, {"--platform", "offscreen"}, {"-reverse"}, {"--reverse"},
        {"-font", "Sans,16"}, {"-stylesheet", folder + "/style.qss"},
        {"--stylesheet=" + folder + "/style.qss"}, {"-platformtheme", "none"},
        {"-platformpluginpath", folder}, {"-plugin", "none"}, {"-qwindowgeometry", "100x100+0+0"},
        {"-geometry", "100x100+0+0"}, {"-qwindowtitle", "t"}, {"-title", "t"},
        {"-qwindowicon", "i"}, {"-icon", "i"}, {"-session", "s"}, {"-testability"},
        {"-widgetcount"}, {"-display", ":77"}, {"-name", "n"}, {"-visual", "v"},
        {"-dograb"}, {"-nograb"}, {"-qmljsdebugger=port:1234"}, {"-qmljsdebugger", "port:1234"},
    };
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void helpInTheLanguageInEffect_data();
    void helpInTheLanguageInEffect();
    void versionAndWrongOptions();
    void toolkitArgumentsAreTaken();
    void toolkitArgumentsReachTheToolkit();
    void helpAllListsTheToolkitsArguments_data();
    void helpAllListsTheToolkitsArguments();
    void helpAndErrorsWhollyInTheLanguage_data();
    void helpAndErrorsWhollyInTheLanguage();
};

void TestCommandLine::helpInTheLanguageInEffect_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestCommandLine::helpInTheLanguageInEffect()
{
    QFETCH(int, langue);
    ProgramFolder folder(langIniOf(langue));
    QVERIFY(folder.ok());
    QVERIFY(QFile::copy(QStringLiteral(KEL_PROGRAM), folder.file(KEL_PROGRAM_NAME)));
    const kel::Catalogue catalogue(folder.path());
    const Run r = run(folder, {QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(catalogue.lit_message(kel::message::programDescription)), qPrintable(r.out));
    QVERIFY2(r.out.contains(catalogue.lit_message(kel::message::fileArgument)), qPrintable(r.out));
    QVERIFY(!catalogue.lit_message(kel::message::programDescription).startsWith(QStringLiteral("Mess")));
    QVERIFY(r.out.contains(QStringLiteral("--version")));
}

void TestCommandLine::versionAndWrongOptions()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    QVERIFY(QFile::copy(QStringLiteral(KEL_PROGRAM), folder.file(KEL_PROGRAM_NAME)));
    const Run version = run(folder, {QStringLiteral("--version")});
    QCOMPARE(version.code, 0);
    QCOMPARE(version.out, QStringLiteral("Kelvandor 0.2\n"));
    const Run wrong = run(folder, {QStringLiteral("--nothing")});
    QCOMPARE(wrong.code, 1);
    QVERIFY(wrong.err.contains(QStringLiteral("nothing")));
    const Run two = run(folder, {QStringLiteral("a.kelvandor"), QStringLiteral("b.kelvandor")});
    QCOMPARE(two.code, 1);
    // With the reason, and both names.
    const kel::Catalogue catalogue(folder.path());
    QVERIFY2(two.err.startsWith(catalogue.lit_message(kel::message::oneFileOnly).replace(QLatin1String("%1"),
                                                                      QStringLiteral("2"))),
             qPrintable(two.err));
    QVERIFY(two.err.contains(QStringLiteral("a.kelvandor"))
            && two.err.contains(QStringLiteral("b.kelvandor")));
}

// Every argument of the toolkit's is accepted, with its value, in each
// form the toolkit reads: none is refused, and no value is taken for a file.
void TestCommandLine::toolkitArgumentsAreTaken()
{
    Programs folder;
    QVERIFY(folder.copied);
    for (const QStringList &argument : toolkitArguments(folder.path())) {
        const Run version = run(folder, argument + QStringList{QStringLiteral("--version")});
        QVERIFY2(version.code == 0 && version.out == QLatin1String("Kelvandor 0.2\n"),
                 qPrintable(argument.join(u' ') + QStringLiteral(": ") + version.err));
        const Run file = run(folder, argument + QStringList{QStringLiteral("a.kelvandor"), QStringLiteral("--version")});
        QCOMPARE(file.code, 0);
        // Two files are refused as two, the argument's value not counted.
        const Run two = run(folder, argument + QStringList{QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(two.code, 1);
        QVERIFY2(two.err.contains(QStringLiteral(" 2")), qPrintable(argument.join(u' ') + two.err));
    }
}

// What the toolkit makes of its arguments, once the application exists.
void TestCommandLine::toolkitArgumentsReachTheToolkit()
{
    Programs folder;
    QVERIFY(folder.copied);
    QVERIFY(writeFile(folder.file("style.qss"), "QLabel { color: red; }"));
    const Run plain = run(folder, {QStringLiteral("-platform"), QStringLiteral("offscreen")}, "probe");
    QCOMPARE(plain.code, 0);
    QVERIFY2(plain.out.contains(QStringLiteral("platform offscreen\n")), qPrintable(plain.out));
    QVERIFY(plain.out.contains(QStringLiteral("direction left-to-right\n")));
    QVERIFY(!plain.out.contains(QStringLiteral("font Serif 17\n")));
    const Run all = run(folder,
                        {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                         QStringLiteral("-style"), QStringLiteral("windows"), QStringLiteral("-reverse"),
                         QStringLiteral("-font"), QStringLiteral("Serif,17"),
                         QStringLiteral("hero.kelvandor")},
                        "probe");
    QCOMPARE(all.code, 0);
    QVERIFY2(all.out.contains(QStringLiteral("style Windows\n"), Qt::CaseInsensitive), qPrintable(all.out));
    QVERIFY(all.out.contains(QStringLiteral("direction right-to-left\n")));
    QVERIFY(all.out.contains(QStringLiteral("font Serif 17\n")));
    // The file, made absolute, is the program's, not the toolkit's.
    QVERIFY2(all.out.contains(QStringLiteral("file ") + QDir::current().absoluteFilePath(QStringLiteral("hero.kelvandor")) + u'\n'),
             qPrintable(all.out));
    const Run equals = run(folder, {QStringLiteral("--platform"), QStringLiteral("offscreen"),
                                    QStringLiteral("--style=windows")}, "probe");
    QVERIFY2(equals.out.contains(QStringLiteral("style Windows\n"), Qt::CaseInsensitive), qPrintable(equals.out));
    const Run sheet = run(folder, {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                   QStringLiteral("-stylesheet"), folder.file("style.qss")}, "probe");
    // The toolkit reads the sheet from the file it names.
    QVERIFY2(sheet.out.contains(QStringLiteral("stylesheet file:///") + folder.file("style.qss") + u'\n'),
             qPrintable(sheet.out));
}

void TestCommandLine::helpAllListsTheToolkitsArguments_data() { helpInTheLanguageInEffect_data(); }

// --help-all answers with no display at all, and every argument it lists is
// one the program takes.
void TestCommandLine::helpAllListsTheToolkitsArguments()
{
    QFETCH(int, langue);
    Programs folder(langue);
    QVERIFY(folder.copied);
    const kel::Catalogue catalogue(folder.path());
    const Run r = run(folder, {QStringLiteral("--help-all")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains(catalogue.lit_message(kel::message::programDescription)), qPrintable(r.out));
    QStringList listed;
    for (const QString &line : r.out.split(u'\n'))
        if (line.startsWith(QLatin1String("  --")) && !line.startsWith(QLatin1String("  --help")))
            listed << line.trimmed().section(u' ', 0, 0);
    QVERIFY2(listed.contains(QStringLiteral("--platform")) && listed.contains(QStringLiteral("--reverse")),
             qPrintable(r.out));
    for (const QString &option : listed) {
        const bool takesValue = r.out.contains(option + QStringLiteral(" <"));
        QStringList arguments{option};
        if (takesValue)
            arguments << QStringLiteral("x");
        const Run taken = run(folder, arguments + QStringList{QStringLiteral("--version")});
        QVERIFY2(taken.code == 0, qPrintable(option + QStringLiteral(": ") + taken.err));
    }
}

void TestCommandLine::helpAndErrorsWhollyInTheLanguage_data() { helpInTheLanguageInEffect_data(); }

// Each text of the toolkit's that its translation holds is shown
// translated, never in English; the program's own come from the catalogue.
void TestCommandLine::helpAndErrorsWhollyInTheLanguage()
{
    QFETCH(int, langue);
    Programs folder(langue);
    QVERIFY(folder.copied);
    const kel::Catalogue catalogue(folder.path());
    const ToolkitTranslation toolkit(langue);
    QVERIFY(langue == 2 || toolkit.loaded);
    const Run help = run(folder, {QStringLiteral("--help")});
    QCOMPARE(help.code, 0);
    int translated = 0;
    for (const char *source : parserTexts) {
        const QString translation = toolkit.of(source);
        if (translation.isEmpty())
            continue;
        ++translated;
        const QString english = QString::fromLatin1(source).section(QStringLiteral("%1"), 0, 0).trimmed();
        QVERIFY2(!help.out.contains(english), qPrintable(english + QStringLiteral(" in ") + help.out));
        const QString shown = translation.section(QStringLiteral("%1"), 0, 0).trimmed();
        QVERIFY2(help.out.contains(shown), qPrintable(shown + QStringLiteral(" not in ") + help.out));
    }
    QVERIFY(langue == 2 || translated >= 3);
    // The lines of the help options, in the toolkit's words where it has
    // them and the catalogue's where it has none; never in English.
    const struct {
        const char *source;
        qint16 message;
    } helpLines[] = {{"Displays help on commandline options.", kel::message::helpLine},
                     {"Displays help including Qt specific options.", kel::message::helpAllLine}};
    for (const auto &h : helpLines) {
        const QString words = toolkit.of(h.source).isEmpty() ? catalogue.lit_message(h.message)
                                                             : toolkit.of(h.source);
        // The help wraps long lines: compare their words.
        QVERIFY2(help.out.simplified().contains(words.simplified()), qPrintable(words + QStringLiteral(" not in ") + help.out));
        if (langue != 2)
            QVERIFY2(!help.out.simplified().contains(QLatin1String(h.source)), qPrintable(help.out));
    }
    for (const qint16 n : {kel::message::programDescription, kel::message::fileArgument, kel::message::fileArgumentName})
        QVERIFY2(help.out.contains(catalogue.lit_message(n)), qPrintable(help.out));

    // The errors of the toolkit's parser, in its words.
    const struct {
        QStringList arguments;
        const char *source;
        QString subject;
    } errors[] = {
        {{QStringLiteral("-bogus")}, "Unknown option '%1'.", QStringLiteral("bogus")},
        {{QStringLiteral("-style")}, "Missing value after '%1'.", QStringLiteral("-style")},
        {{QStringLiteral("--reverse=yes")}, "Unexpected value after '%1'.", QStringLiteral("--reverse")},
    };
    for (const auto &e : errors) {
        const Run wrong = run(folder, e.arguments);
        QCOMPARE(wrong.code, 1);
        const QString words = toolkit.of(e.source).isEmpty() ? QLatin1String(e.source) : toolkit.of(e.source);
        QCOMPARE(wrong.err.trimmed(), words.arg(e.subject));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
