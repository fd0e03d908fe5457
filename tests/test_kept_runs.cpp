// SPDX-License-Identifier: GPL-3.0-or-later
// Nothing a player makes is lost, through the real program: the sheets kept
// across starts (one built and closed, one closed untouched, the first
// still the newest); a run killed once its kept sheet is on disk, reopened
// by the next; a close inside a cost box; a close that cannot keep the
// sheet and says so; the question before any way of replacing a sheet that
// is in no file, and none on the opening sheet.

#include "documents_home.h"
#include "folder_state.h"
#include "recording_warner.h"
#include "run_loop.h"
#include "sheet_export_fixture.h"
#include "written_files.h"

#include "platform/user_folders.h"
#include "platform/failure_kind.h"
#include "rules/characterfile.h"
#include "texts/failure_reason.h"
#include "texts/message_numbers.h"
#include "windows/files/filemenu.h"
#include "windows/files/keptsheets.h"
#include "windows/shared/menukeys.h"

#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRadioButton>
#include <QUrl>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kel::test;
using kel::Character;

namespace {

using kel::message::inNoFileQuestion;
using kel::message::sheetNotKept;

QByteArray bytesOf(Creat *creat)
{
    return kel::writeRecord(kel::recordOf(creat->character().snapshot()));
}

// The user's folders, kept across runs of the program: each program's
// folder brings folders of its own, so a case that spans runs puts these in
// effect again once each run has started.
class LastingFolders {
public:
    void apply() const
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config()));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
    }
    QString config() const { return m_dir.filePath(QStringLiteral("config")); }
    QString state() const { return m_dir.filePath(QStringLiteral("state")); }
    QString kept() const { return state() + QStringLiteral("/kelvandor"); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// What the newest kept sheet holds; empty for none.
QByteArray newestKept(const LastingFolders &folders)
{
    const QList<KeptSheets::Entry> entries = KeptSheets::list(folders.kept());
    return entries.isEmpty() ? QByteArray() : readFile(entries.first().path);
}

// Closes the main window as the player does, in the program's event loop,
// which closing it ends; true when it ended the program.
bool closeInLoop(Creat *creat)
{
    QSignalSpy closing(creat, &Creat::closing);
    const int rc = runLoop([creat] { creat->close(); });
    return rc == 0 && closing.size() == 1;
}

// A few steps of a player by mouse: a profession, two raised values.
void stepByMouse(Creat *creat)
{
    platformClick(creat->option(16));
    platformClick(creat->findChild<QWidget *>(QStringLiteral("p1")));
    platformClick(creat->findChild<QWidget *>(QStringLiteral("p3")));
}

QStringList itemTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << a->text();
    return texts;
}

// A character file that opens, in `dir`.
QString aCharacterFile(const QTemporaryDir &dir)
{
    RecordingWarner warner;
    Character c(warner);
    c.modcreat().charge();
    fillFullCharacter(c.modcreat(), c.sheet());
    const QString path = dir.filePath(QStringLiteral("autre.kelvandor"));
    return writeFile(path, kel::writeRecord(kel::recordOf(c.snapshot()))) ? path : QString();
}

// One action of a player on the real window, by mouse and keys: an option,
// a "+" or "-", a cost typed and its box left (negative ones among them), a
// name typed or emptied (which empties its cost), or junk pasted into a
// name box, control characters and all.
void randomWindowAction(Creat *creat, QRandomGenerator &rng)
{
    static const QStringList costs = {
        QStringLiteral("5"),   QStringLiteral("-30"), QStringLiteral("-50"), QStringLiteral("45"),
        QStringLiteral("2.5"), QStringLiteral("abc"), QStringLiteral("-12"), QStringLiteral("60")};
    static const QStringList pasted = {QStringLiteral("Peur\x0b du noir"),
                                       QStringLiteral("a\x7f\x1b[31mb") + QChar(0x85),
                                       QStringLiteral("ligne 1\nligne 2\ttab")};
    const auto named = [creat](const QString &name) { return creat->findChild<QWidget *>(name); };
    const auto typeInto = [](QWidget *box, const QString &text) {
        platformClick(box);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    };
    const bool advantage = rng.bounded(2) == 0;
    const int k = int(rng.bounded(1, (advantage ? kel::advantageCount : kel::disadvantageCount) + 1));
    const QString slot = QString::number(k);
    const QString nameBox = (advantage ? QStringLiteral("qual") : QStringLiteral("def")) + slot;
    const QString costBox = (advantage ? QStringLiteral("cq") : QStringLiteral("cd")) + slot;
    switch (rng.bounded(8)) {
    case 7: {
        // Points a negative cost gave, spent on the values, then its name
        // emptied: the sheet goes below 0, as far as the cost was large.
        typeInto(named(nameBox), QStringLiteral("Dette"));
        typeInto(named(costBox), QStringLiteral("-%1").arg(rng.bounded(10, advantage ? 200 : 50)));
        for (int i = 0; i < 30; ++i)
            if (QWidget *plus = named(QStringLiteral("p%1").arg(rng.bounded(1, 10))); plus->isEnabled())
                platformClick(plus);
        if (advantage) {
            // An advantage that costs more than any disadvantage gives.
            const QString other = QString::number(k % kel::advantageCount + 1);
            typeInto(named(QStringLiteral("qual") + other), QStringLiteral("Fortune"));
            typeInto(named(QStringLiteral("cq") + other), QString::number(rng.bounded(40, 150)));
        }
        typeInto(named(nameBox), QString());
        break;
    }
    case 0:
        platformClick(creat->option(int(rng.bounded(1, 9))));
        break;
    case 1:
        platformClick(creat->option(int(rng.bounded(14, 28))));
        break;
    case 2:
    case 3: {
        const QString button = (rng.bounded(2) ? QStringLiteral("p") : QStringLiteral("m"))
                               + QString::number(rng.bounded(1, 10));
        if (named(button)->isEnabled())
            platformClick(named(button));
        break;
    }
    case 4:
        typeInto(named(costBox), costs[rng.bounded(costs.size())]);
        break;
    case 5:
        // Half the time emptied: a cost that gave points goes with its name.
        typeInto(named(nameBox), rng.bounded(2) ? QString() : QStringLiteral("Dette"));
        break;
    default: {
        QGuiApplication::clipboard()->setText(pasted[rng.bounded(pasted.size())]);
        QWidget *box = named(nameBox);
        platformClick(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Tab);
        break;
    }
    }
}

// A cost typed and left unchecked, the focus staying in its box.
void typeUncheckedCost(Creat *creat, QRandomGenerator &rng)
{
    auto *box = creat->findChild<QLineEdit *>(QStringLiteral("cq%1").arg(rng.bounded(1, 7)));
    platformClick(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, rng.bounded(2) ? QStringLiteral("60") : QStringLiteral("-20"));
}

// Closes every warning, and lets the sheet go when asked whether to save.
void answerWarningsAndLetGo(BoxAnswerer &boxes, int count)
{
    for (int i = 0; i < count; ++i)
        boxes.answerNextWith([](QMessageBox &box) {
            if (auto *letGo = box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non")))
                letGo->click();
            else
                box.button(QMessageBox::Ok)->click();
        });
}

} // namespace

class TestKeptRuns : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void threeStarts();
    void keptSheetsListedNewestFirst();
    void idleItemsGreyedWhileNoneIsKept();
    void aKilledRunIsReopenedByTheNext();
    void aCloseInACostBox();
    void aCloseThatCannotKeep_data();
    void aCloseThatCannotKeep();
    void questionBeforeReplacingASheetInNoFile_data();
    void questionBeforeReplacingASheetInNoFile();
    void randomPlayersSavedAndKeptOpenBack_data();
    void randomPlayersSavedAndKeptOpenBack();

private:
    DocumentsHome m_home;
};

void TestKeptRuns::initTestCase()
{
    QVERIFY(m_home.enter());
}

// A sheet built and closed is kept; a start closed untouched keeps nothing
// and replaces nothing; the third start still finds the first one newest.
void TestKeptRuns::threeStarts()
{
    LastingFolders folders;
    QByteArray built;
    {
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        folders.apply();
        stepByMouse(s.creat);
        BoxAnswerer boxes;
        boxes.answerDialogsWith([](QDialog &dialog) {
            dialog.findChild<QLineEdit *>(QStringLiteral("nompersonnage"))->setText(QStringLiteral("Brann & Co"));
            dialog.accept();
        });
        item(s.creat, "menuidentite")->trigger();
        built = bytesOf(s.creat);
        QVERIFY(closeInLoop(s.creat));
        QVERIFY(boxes.seen.isEmpty());
    }
    QCOMPARE(KeptSheets::list(folders.kept()).size(), 1);
    QCOMPARE(newestKept(folders), built);
    const QStringList afterTheFirst = folderState(folders.state());
    {
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        folders.apply();
        BoxAnswerer boxes;
        QVERIFY(closeInLoop(s.creat));
        QVERIFY(boxes.seen.isEmpty());
    }
    QCOMPARE(folderState(folders.state()), afterTheFirst);

    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    // Start-up reads none of them: the opening sheet, no box.
    QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    auto *kept = s.creat->findChild<QMenu *>(QStringLiteral("menugardees"));
    QVERIFY(kept);
    QVERIFY(kept->actions().isEmpty());
    emit kept->aboutToShow();
    const QStringList listed = itemTexts(kept);
    QCOMPARE(listed.size(), 1);
    QVERIFY2(listed.first().startsWith(QStringLiteral("&1 Brann && Co\t")), qPrintable(listed.first()));
    BoxAnswerer boxes;
    item(s.creat, "menurouvrir")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(bytesOf(s.creat), built);
    // A kept sheet is no file of the player's: a save asks where.
    QVERIFY(s.program.fileMenu()->currentPath().isEmpty());
}

// The submenu, read as it opens: each kept sheet by the character's name,
// else its culture and profession as the window shows them, with the time it
// was kept, newest first; one greyed item while there is none.
void TestKeptRuns::keptSheetsListedNewestFirst()
{
    LastingFolders folders;
    RunningProgram s(RunningProgram::ByHiding, langIniOf(2));
    QVERIFY(s.ready());
    folders.apply();
    auto *kept = s.creat->findChild<QMenu *>(QStringLiteral("menugardees"));
    emit kept->aboutToShow();
    QCOMPARE(itemTexts(kept).size(), 1);
    QCOMPARE(menukeys::shown(itemTexts(kept).first()), s.text(kel::message::noKeptSheet));
    QVERIFY(!kept->actions().first()->isEnabled());

    RecordingWarner warner;
    Character c(warner);
    c.modcreat().charge();
    fillFullCharacter(c.modcreat(), c.sheet());
    const QByteArray unnamed = kel::writeRecord(kel::recordOf(c.snapshot()));
    c.setIdentity({QStringLiteral("Ysolde"), QString(), QString()});
    const QByteArray named = kel::writeRecord(kel::recordOf(c.snapshot()));
    QVERIFY(QDir().mkpath(folders.kept()));
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime later = earlier.addSecs(600);
    const auto keptAt = [&](const char *name, const QByteArray &bytes, const QDateTime &when) {
        QFile f(folders.kept() + QLatin1Char('/') + QLatin1String(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush()
            && f.setFileTime(when, QFileDevice::FileModificationTime);
    };
    QVERIFY(keptAt("kept-1.kelvandor", unnamed, earlier));
    QVERIFY(keptAt("kept-2.kelvandor", named, later));
    emit kept->aboutToShow();
    const auto shownAt = [](const QDateTime &when) {
        return QLatin1Char('\t') + when.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    };
    QCOMPARE(itemTexts(kept),
             (QStringList{QStringLiteral("&1 Ysolde") + shownAt(later),
                          QStringLiteral("&2 ") + s.creat->optionCaption(6) + QStringLiteral(", ")
                              + s.creat->optionCaption(15) + shownAt(earlier)}));
    // Each opens its own.
    BoxAnswerer boxes;
    kept->actions().last()->trigger();
    QCOMPARE(bytesOf(s.creat), unnamed);
}

// The run killed once its kept sheet is on disk loses nothing of it: the
// next start lists it first, and reopens it.
// "Rouvrir" and the kept sheets' submenu have nothing to do while no sheet
// is kept: the sheet menu greys them as it opens, and gives them back once
// one is.
void TestKeptRuns::idleItemsGreyedWhileNoneIsKept()
{
    LastingFolders folders;
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    QAction *reopen = item(s.creat, "menurouvrir");
    auto *kept = s.creat->findChild<QMenu *>(QStringLiteral("menugardees"));
    QVERIFY(reopen && kept);
    QMenu *sheetMenu = nullptr;
    for (QObject *holder : reopen->associatedObjects())
        if (auto *menu = qobject_cast<QMenu *>(holder))
            sheetMenu = menu;
    QVERIFY(sheetMenu);
    emit sheetMenu->aboutToShow();
    QVERIFY(!reopen->isEnabled());
    QVERIFY(!kept->menuAction()->isEnabled());

    QVERIFY(QDir().mkpath(folders.kept()));
    QFile f(folders.kept() + QStringLiteral("/kept-1.kelvandor"));
    const QByteArray bytes = kel::writeRecord(kel::recordOf(kel::newCharacter()));
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    emit sheetMenu->aboutToShow();
    QVERIFY(reopen->isEnabled());
    QVERIFY(kept->menuAction()->isEnabled());
}

void TestKeptRuns::aKilledRunIsReopenedByTheNext()
{
    LastingFolders folders;
    const QString expectedPath = QDir(folders.path()).filePath(QStringLiteral("expected"));
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The run's own temporary folders go where this case removes them.
    env.insert(QStringLiteral("TMPDIR"), folders.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // As text: the run's lines end as its system ends them, "\r\n" on Windows.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--run-until-killed"), folders.config(), folders.state(), expectedPath},
              QIODevice::ReadWrite | QIODevice::Text);
    QVERIFY(run.waitForStarted());
    // The run says when its last step is taken.
    QByteArray said;
    while (!said.contains("stepped\n") && run.state() == QProcess::Running)
        if (run.waitForReadyRead(30000))
            said += run.readAllStandardOutput();
    QVERIFY2(said.contains("stepped\n"), said.constData());
    const QByteArray expected = readFile(expectedPath);
    QVERIFY(!expected.isEmpty());
    // Its kept sheet reaches the disk by itself, with no close.
    QTRY_COMPARE_WITH_TIMEOUT(newestKept(folders), expected, 20000);
#ifdef Q_OS_WIN
    // The system's own end of a process, as sudden as SIGKILL.
    run.kill();
#else
    ::kill(pid_t(run.processId()), SIGKILL);
#endif
    QVERIFY(run.waitForFinished());
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);

    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    BoxAnswerer boxes;
    QVERIFY(s.creat->character().snapshot() == kel::newCharacter());
    item(s.creat, "menurouvrir")->trigger();
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(bytesOf(s.creat), expected);
}

// A close while a disadvantage's cost is typed and not checked: the check
// runs and refuses it, the rule empties its slot, and the program ends on
// a kept sheet that opens again.
void TestKeptRuns::aCloseInACostBox()
{
    LastingFolders folders;
    QByteArray closedOn;
    {
        RunningProgram s(RunningProgram::ByHiding);
        QVERIFY(s.ready());
        folders.apply();
        platformClick(s.creat->option(16));
        auto *def1 = s.creat->findChild<QLineEdit *>(QStringLiteral("def1"));
        auto *cd1 = s.creat->findChild<QLineEdit *>(QStringLiteral("cd1"));
        platformClick(def1);
        QTest::keyClicks(def1, QStringLiteral("Dette"));
        platformClick(cd1);
        QTest::keyClicks(cd1, QStringLiteral("60"));
        BoxAnswerer boxes;
        QVERIFY(closeInLoop(s.creat));
        QCOMPARE(boxes.texts(), QStringList{s.text(kel::message::disadvantagesOverLimit)});
        QCOMPARE(s.creat->sheet().text(Field::Def, 1), QString());
        QCOMPARE(s.creat->sheet().text(Field::Cd, 1), QString());
        closedOn = bytesOf(s.creat);
    }
    const QByteArray kept = newestKept(folders);
    QCOMPARE(kept, closedOn);
    QVERIFY(!kept.contains("60"));
    QVERIFY(std::holds_alternative<Character::Snapshot>(kel::openRecord(kept)));
}

void TestKeptRuns::aCloseThatCannotKeep_data()
{
    QTest::addColumn<int>("langue");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("a full disk, closed anyway, French") << 1 << "full" << "echecgarde_fermer" << true;
    QTest::newRow("a full disk, cancelled, English") << 2 << "full" << "echecgarde_annuler" << false;
    QTest::newRow("a state folder that is a file, closed anyway, German")
        << 3 << "file" << "echecgarde_fermer" << true;
    QTest::newRow("a state folder that is a file, cancelled, French")
        << 1 << "file" << "echecgarde_annuler" << false;
    QTest::newRow("a state folder that is a file, saved elsewhere, English")
        << 2 << "file" << "echecgarde_ailleurs" << true;
}

// One box says the sheet could not be kept and why, in the language in
// effect, and lets the player save it elsewhere, close anyway or stay.
void TestKeptRuns::aCloseThatCannotKeep()
{
    QFETCH(int, langue);
    QFETCH(QString, trouble);
    QFETCH(QString, answer);
    QFETCH(bool, ends);
    LastingFolders folders;
    RunningProgram s(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(s.ready());
    folders.apply();
    stepByMouse(s.creat);
    QString inTheWay;
    int reason = 0;
    if (trouble == QLatin1String("file")) {
        QVERIFY(writeFile(folders.state(), "a file where the folder should be"));
        inTheWay = folders.state();
        reason = kel::failureMessage(kel::FailureKind::NotRegularFile);
    } else {
        reason = kel::failureMessage(kel::FailureKind::NoSpace);
    }
    QTemporaryDir elsewhere;
    const QString savedPath = elsewhere.filePath(QStringLiteral("ailleurs.kelvandor"));
    s.program.fileMenu()->setSavePathChooser([savedPath](QWidget &, const QString &) { return savedPath; });
    const QByteArray sheet = bytesOf(s.creat);
    const QStringList stateBefore = folderState(folders.path() + QStringLiteral("/state"));

    BoxAnswerer boxes;
    boxes.answerNextWith([answer](QMessageBox &box) {
        QCOMPARE(box.objectName(), QStringLiteral("echecgarde"));
        QCOMPARE(box.icon(), QMessageBox::Warning);
        box.findChild<QPushButton *>(answer)->click();
    });
    QSignalSpy closing(s.creat, &Creat::closing);
    int rc = -1;
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == QLatin1String("full")) {
            limit.emplace(16);
            KEL_PREPARE(limit->ok());
        }
        rc = runLoop([&] {
            s.creat->close();
            // A close the player cancelled leaves the loop to this case.
            if (closing.isEmpty())
                QCoreApplication::exit(7);
        });
    }
    QCOMPARE(boxes.seen.size(), 1);
    const QString text = boxes.texts().first();
    const QString head = s.text(sheetNotKept) + QLatin1Char('\n');
    QVERIFY2(text.startsWith(head), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral(": ") + s.text(reason)), qPrintable(text));
    if (!inTheWay.isEmpty())
        QCOMPARE(text, head + QDir::toNativeSeparators(inTheWay) + QStringLiteral(": ") + s.text(reason));
    else
        QVERIFY(text.startsWith(head + QDir::toNativeSeparators(folders.kept() + QStringLiteral("/kept-"))));
    QCOMPARE(rc, ends ? 0 : 7);
    QCOMPARE(closing.size(), ends ? 1 : 0);
    QCOMPARE(s.creat->isVisible(), !ends);
    QCOMPARE(bytesOf(s.creat), sheet);
    if (answer == QLatin1String("echecgarde_ailleurs"))
        QCOMPARE(readFile(savedPath), sheet);
    else
        QVERIFY(!QFileInfo::exists(savedPath));
    // Nothing half-written is left where the sheet could not go.
    if (trouble == QLatin1String("full"))
        QCOMPARE(KeptSheets::list(folders.kept()).size(), 0);
    else
        QCOMPARE(folderState(folders.path() + QStringLiteral("/state")), stateBefore);
}

void TestKeptRuns::questionBeforeReplacingASheetInNoFile_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("changed");
    for (const char *way : {"nouveau", "ouvrir", "recent", "dropped", "kept", "rouvrir"}) {
        QTest::addRow("%s, a sheet in no file", way) << QString::fromLatin1(way) << true;
        QTest::addRow("%s, the opening sheet", way) << QString::fromLatin1(way) << false;
    }
    QTest::addRow("nouveau, a reopened kept sheet") << QStringLiteral("nouveau-after-rouvrir") << true;
}

// Every way of putting another sheet on the window asks first when the
// sheet holds work that is in no file, and cancelling keeps it; on the
// opening sheet none asks.
void TestKeptRuns::questionBeforeReplacingASheetInNoFile()
{
    QFETCH(QString, way);
    QFETCH(bool, changed);
    LastingFolders folders;
    QTemporaryDir dir;
    const QString file = aCharacterFile(dir);
    QVERIFY(!file.isEmpty());
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    // An earlier run's kept sheet: the file's character.
    QVERIFY(QDir().mkpath(folders.kept()));
    const QString earlier = folders.kept() + QStringLiteral("/kept-20000101-000000-aaaaaa.kelvandor");
    QVERIFY(QFile::copy(file, earlier));
    {
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    }
    FileMenu &menu = *s.program.fileMenu();
    menu.setOpenPathChooser([file](QWidget &, const QString &) { return file; });
    BoxAnswerer boxes;
    // A kept sheet reopened, and nothing changed since: still in no file.
    const bool reopened = way == QLatin1String("nouveau-after-rouvrir");
    if (reopened) {
        item(s.creat, "menurouvrir")->trigger();
        QVERIFY(boxes.seen.isEmpty());
        way = QStringLiteral("nouveau");
    }
    if (changed && !reopened)
        stepByMouse(s.creat);
    const QByteArray before = bytesOf(s.creat);
    // Once kept, the sheet is still in no file.
    if (changed)
        QTRY_COMPARE(newestKept(folders), before);
    if (way == QLatin1String("recent"))
        menu.recentFiles().add(file);

    const auto replace = [&] {
        if (way == QLatin1String("nouveau")) {
            item(s.creat, "menunouveau")->trigger();
        } else if (way == QLatin1String("ouvrir")) {
            item(s.creat, "menuouvrir")->trigger();
        } else if (way == QLatin1String("rouvrir")) {
            item(s.creat, "menurouvrir")->trigger();
        } else if (way == QLatin1String("recent") || way == QLatin1String("kept")) {
            auto *sub = s.creat->findChild<QMenu *>(way == QLatin1String("recent") ? QStringLiteral("menurecents")
                                                                           : QStringLiteral("menugardees"));
            emit sub->aboutToShow();
            QVERIFY(!sub->actions().isEmpty());
            // The earlier run's, not this run's own.
            sub->actions().last()->trigger();
        } else {
            const qsizetype asked = boxes.seen.size();
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            const QPoint at(10, 10);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s.creat, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(s.creat, &drop);
            // The drop opens once the drag is over.
            QTRY_VERIFY(boxes.seen.size() > asked || bytesOf(s.creat) != before);
        }
    };
    boxes.answerNextWithKey(Qt::Key_Escape);
    replace();
    if (!changed) {
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(bytesOf(s.creat) != before || way == QLatin1String("nouveau"));
        return;
    }
    QCOMPARE(boxes.texts(), QStringList{s.text(inNoFileQuestion)});
    QCOMPARE(boxes.seen.first().buttons, 3);
    QCOMPARE(bytesOf(s.creat), before);
    // "Don't save" replaces it.
    boxes.answerNextWith([](QMessageBox &box) {
        box.findChild<QPushButton *>(QStringLiteral("questionenregistrer_non"))->click();
    });
    replace();
    QCOMPARE(boxes.seen.size(), 2);
    // "Rouvrir" brings the newest kept sheet: this run's own, as it stands.
    if (way == QLatin1String("rouvrir"))
        QCOMPARE(bytesOf(s.creat), before);
    else
        QVERIFY(bytesOf(s.creat) != before);
}

void TestKeptRuns::randomPlayersSavedAndKeptOpenBack_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 24; ++seed)
        QTest::addRow("seed %u", seed) << seed;
}

// Whatever a player does on the window, the file saved and the sheet kept
// at the close each open back to the very sheet as it stood then, a close
// or a save from inside a cost box included.
void TestKeptRuns::randomPlayersSavedAndKeptOpenBack()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    LastingFolders folders;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fiche.kelvandor"));
    RunningProgram s(RunningProgram::ByHiding);
    QVERIFY(s.ready());
    folders.apply();
    s.program.fileMenu()->setSavePathChooser([path](QWidget &, const QString &) { return path; });
    BoxAnswerer boxes;  // every warning closed with its OK
    // With no culture, which professions stay open is what the culture
    // before the refused one left, which no file holds: the rest must match.
    const auto opensAs = [](const QByteArray &bytes, const Character::Snapshot &expected) {
        const auto opened = kel::openRecord(bytes);
        const auto *back = std::get_if<Character::Snapshot>(&opened);
        if (!back || kel::writeRecord(kel::recordOf(*back)) != bytes)
            return false;
        if (expected.sheet.culture == 0)
            return kel::recordOf(*back) == kel::recordOf(expected)
                && back->sheet.points == expected.sheet.points;
        return *back == expected;
    };
    for (int i = 0; i < 25; ++i)
        randomWindowAction(s.creat, rng);
    if (rng.bounded(2))
        typeUncheckedCost(s.creat, rng);
    item(s.creat, "menuenregistrer")->trigger();
    // A cost the save's check refused saves nothing, and below 0 points
    // every check of a cost box refuses: the player leaves the box first.
    if (!QFileInfo::exists(path)) {
        QVERIFY(!boxes.seen.isEmpty());
        platformClick(s.creat->findChild<QWidget *>(QStringLiteral("qual1")));
        item(s.creat, "menuenregistrer")->trigger();
    }
    const Character::Snapshot saved = s.creat->character().snapshot();
    QVERIFY2(opensAs(readFile(path), saved), readFile(path).constData());

    for (int i = 0; i < 10; ++i)
        randomWindowAction(s.creat, rng);
    if (rng.bounded(2))
        typeUncheckedCost(s.creat, rng);
    answerWarningsAndLetGo(boxes, 2);
    QVERIFY(closeInLoop(s.creat));
    const Character::Snapshot closed = s.creat->character().snapshot();
    // The opening sheet is never kept: the run's file holds what it made last.
    if (closed == kel::newCharacter())
        return;
    QVERIFY2(opensAs(newestKept(folders), closed), newestKept(folders).constData());
}

// The run the killed-run case starts: steps by mouse on its own program,
// then it says so and waits to be killed.
static int runUntilKilled(int argc, char *argv[])
{
    QApplication app(argc, argv);
    RunningProgram s(RunningProgram::ByHiding);
    if (!s.ready())
        return 2;
    // The folders the case looks into, in place of the program folder's own.
    qputenv("XDG_CONFIG_HOME", argv[2]);
    qputenv("XDG_STATE_HOME", argv[3]);
    stepByMouse(s.creat);
    if (!writeFile(QString::fromLocal8Bit(argv[4]), bytesOf(s.creat)))
        return 3;
    fputs("stepped\n", stdout);
    fflush(stdout);
    // Should the case that started it be gone, the run does not stay.
    QTimer::singleShot(120000, &app, [] { QCoreApplication::exit(4); });
    return QApplication::exec();
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--run-until-killed") == 0)
        return runUntilKilled(argc, argv);
    QApplication app(argc, argv);
    TestKeptRuns test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_kept_runs.moc"
