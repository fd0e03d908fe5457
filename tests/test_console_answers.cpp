// SPDX-License-Identifier: GPL-3.0-or-later
// Where the command line's answers go: --help and --version to the standard
// output, a refusal to the error, as UTF-8 into a file or a pipe, accents
// and all; and on Windows, for a program started with no console and no
// output of its own (from the desktop, a shortcut), in a box that shows the
// same text, the help as information and a refusal as a warning. The
// answers are the program's own, read and given by its command line
// (console_answer_probe), which records the boxes it shows.

#include "program_folder.h"

#include "texts/catalogue.h"
#include "texts/message_numbers.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace kel::test;

enum class Way {
    IntoFile,   // both streams into files
    IntoPipe,   // both into pipes
    NoConsole,  // neither, and no console to attach to
};
Q_DECLARE_METATYPE(Way)

namespace {

struct Answer {
    int code = -1;
    QByteArray out, err;
    QByteArray box;  // what the probe recorded of its boxes
};

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of every run, in folders of their own, removed once all have
// ended: Wine lets go of what a program it ended held open a moment after
// it says the program ended.
QTemporaryDir &runs()
{
    static QTemporaryDir dir;
    return dir;
}

// The command line of the program over `folder`, given `arguments`.
Answer answerOf(const ProgramFolder &folder, const QStringList &arguments, Way way)
{
    static int count = 0;
    const QDir dir(runs().filePath(QString::number(++count)));
    if (!dir.mkpath(QStringLiteral(".")))
        return {};
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KEL_PROGRAM_FOLDER"), folder.path());
    env.insert(QStringLiteral("KEL_BOX_RECORD"), dir.filePath(QStringLiteral("box")));
    process.setProcessEnvironment(env);
    if (way == Way::IntoFile) {
        process.setStandardOutputFile(dir.filePath(QStringLiteral("out")));
        process.setStandardErrorFile(dir.filePath(QStringLiteral("err")));
    }
#ifdef Q_OS_WIN
    if (way == Way::NoConsole) {
        // As the desktop starts a program: detached from any console, with
        // no standard handle at all.
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *args) {
            args->flags = (args->flags & ~DWORD(CREATE_NO_WINDOW | CREATE_NEW_CONSOLE)) | DETACHED_PROCESS;
            args->inheritHandles = FALSE;
            args->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
            args->startupInfo->hStdInput = nullptr;
            args->startupInfo->hStdOutput = nullptr;
            args->startupInfo->hStdError = nullptr;
        });
    }
#endif
    process.start(QStringLiteral(KEL_CONSOLE_PROBE), arguments);
    Answer a;
    if (!process.waitForFinished(60000))
        return a;
    a.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    if (way == Way::IntoFile) {
        a.out = contentOf(dir.filePath(QStringLiteral("out")));
        a.err = contentOf(dir.filePath(QStringLiteral("err")));
    } else {
        a.out = process.readAllStandardOutput();
        a.err = process.readAllStandardError();
    }
    a.box = contentOf(dir.filePath(QStringLiteral("box")));
    return a;
}

// Whether `bytes` are UTF-8 through and through.
bool isUtf8(const QByteArray &bytes) { return QString::fromUtf8(bytes).toUtf8() == bytes; }

} // namespace

class TestConsoleAnswers : public QObject {
    Q_OBJECT

private slots:
    void answerGoesWhereItCanBeRead_data();
    void answerGoesWhereItCanBeRead();
};

void TestConsoleAnswers::answerGoesWhereItCanBeRead_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("langue");
    QTest::addColumn<bool>("refusal");           // to the error, as a warning
    QTest::addColumn<QList<int>>("messages");    // catalogue texts it holds
    QTest::addColumn<QStringList>("words");      // and these

    const QString file1 = QString::fromUtf8("élan.kelvandor");
    const QString file2 = QString::fromUtf8("Ærø-Ωμέγα.kelvandor");
    const struct {
        const char *name;
        QStringList arguments;
        int langue;
        bool refusal;
        QList<int> messages;
        QStringList words;
    } cases[] = {
        {"help in French", {QStringLiteral("--help")}, 1, false,
         {kel::message::programDescription, kel::message::fileArgument}, {QStringLiteral("--version")}},
        {"help in German", {QStringLiteral("--help")}, 3, false,
         {kel::message::programDescription, kel::message::fileArgument}, {QStringLiteral("--help")}},
        {"version", {QStringLiteral("--version")}, 1, false, {}, {QStringLiteral("Kelvandor " KEL_VERSION)}},
        {"two files named in other scripts", {file1, file2}, 1, true, {}, {file1, file2}},
        {"an unknown option", {QStringLiteral("-inconnue")}, 2, true, {}, {QStringLiteral("inconnue")}},
    };
    const struct {
        const char *name;
        Way way;
    } ways[] = {
        {"into a file", Way::IntoFile},
        {"into a pipe", Way::IntoPipe},
#ifdef Q_OS_WIN
        {"with no console", Way::NoConsole},
#endif
    };
    for (const auto &w : ways)
        for (const auto &c : cases)
            QTest::addRow("%s, %s", c.name, w.name)
                << w.way << c.arguments << c.langue << c.refusal << c.messages << c.words;
}

void TestConsoleAnswers::answerGoesWhereItCanBeRead()
{
    QFETCH(Way, way);
    QFETCH(QStringList, arguments);
    QFETCH(int, langue);
    QFETCH(bool, refusal);
    QFETCH(QList<int>, messages);
    QFETCH(QStringList, words);
    ProgramFolder folder(langIniOf(langue));
    QVERIFY(folder.ok());
    const kel::Catalogue catalogue(folder.path());
    const int code = refusal ? 1 : 0;

    // What a console would show: the text in UTF-8, on its stream alone.
    const Answer written = answerOf(folder, arguments, Way::IntoFile);
    QCOMPARE(written.code, code);
    const QByteArray &text = refusal ? written.err : written.out;
    QCOMPARE(refusal ? written.out : written.err, QByteArray());
    QVERIFY2(isUtf8(text), text.toHex().constData());
    const QString shown = QString::fromUtf8(text);
    for (const int n : messages)
        QVERIFY2(shown.contains(catalogue.lit_message(qint16(n))), qPrintable(shown));
    for (const QString &w : words)
        QVERIFY2(shown.contains(w), qPrintable(w + QStringLiteral(" not in ") + shown));
    QCOMPARE(written.box, QByteArray());

    if (way == Way::IntoFile)
        return;
    const Answer answer = answerOf(folder, arguments, way);
    QCOMPARE(answer.code, code);
    if (way == Way::IntoPipe) {
        QCOMPARE(answer.out, written.out);
        QCOMPARE(answer.err, written.err);
        QCOMPARE(answer.box, QByteArray());
        return;
    }
    // No console: one box, with the program's name, the same text (less
    // the blank lines around it) and the icon of what it says.
    const QList<QByteArray> box = answer.box.split('\n');
    QVERIFY2(box.size() >= 3, answer.box.constData());
    QCOMPARE(box[0].toInt(), int(refusal ? 2 : 1));  // QMessageBox::Warning : Information
    QCOMPARE(QString::fromUtf8(box[1]), QStringLiteral("Kelvandor"));
    QCOMPARE(QString::fromUtf8(answer.box.mid(box[0].size() + box[1].size() + 2)), shown.trimmed());
}

QTEST_MAIN(TestConsoleAnswers)
#include "test_console_answers.moc"
