// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the real program: --help and --version answer without
// any display, the help in the language in effect, and a wrong option is
// refused.

#include "program_folder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "texts/catalogue.h"
#include "texts/message_numbers.h"

using namespace kel::test;

namespace {

struct Run {
    int code = -1;
    QString out, err;
};

// The program, copied with the shipped catalogue and `langIni` into a
// folder of its own, run with `arguments` and no display at all.
Run run(const ProgramFolder &folder, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(folder.file(KEL_PROGRAM_NAME), arguments);
    Run r;
    if (!process.waitForFinished(30000))
        return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void helpInTheLanguageInEffect_data();
    void helpInTheLanguageInEffect();
    void versionAndWrongOptions();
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
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
