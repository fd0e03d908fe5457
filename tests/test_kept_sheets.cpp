// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets the program keeps by itself: one file per run, rewritten as
// the run goes on, never for the opening sheet nor for the sheet the newest
// kept one holds; the ten newest runs, the oldest dropped, another run's
// never replaced; why a sheet could not be kept; and the keeping after a
// step, off the step's own path, on a thread of its own.

#include "folder_state.h"
#include "written_files.h"

#include "windows/files/keptsheets.h"
#include "windows/files/sheetkeeper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>


using namespace kel::test;

namespace {

const QByteArray opening = "the opening sheet\n";

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An earlier run's kept sheet, kept `minutesAgo` minutes ago.
QString keptBefore(const QString &folder, const QString &name, const QByteArray &bytes, int minutesAgo)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
        return {};
    f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo), QFileDevice::FileModificationTime);
    return path;
}

QStringList namesOf(const QList<KeptSheets::Entry> &entries)
{
    QStringList names;
    for (const KeptSheets::Entry &e : entries)
        names << QFileInfo(e.path).fileName();
    return names;
}

} // namespace

class TestKeptSheets : public QObject {
    Q_OBJECT
private slots:
    void whatARunKeeps_data();
    void whatARunKeeps();
    void theTenNewestRuns();
    void aSheetThatCannotBeKept_data();
    void aSheetThatCannotBeKept();
    void keptAfterAStepOffItsPath();
    void theCloseKeepsOnceMore();
};

// Each row: the sheets one run keeps in turn, then what the folder holds.
// "before" is an earlier run's kept sheet, there from the start.
void TestKeptSheets::whatARunKeeps_data()
{
    QTest::addColumn<QList<QByteArray>>("kept");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("ownAtTheEnd");  // empty: this run added none

    QTest::newRow("untouched: nothing") << QList<QByteArray>{opening} << QByteArray("earlier\n")
                                        << QByteArray();
    QTest::newRow("a change: one file") << QList<QByteArray>{"a\n"} << QByteArray() << QByteArray("a\n");
    QTest::newRow("rewritten as the run goes on")
        << QList<QByteArray>{"a\n", "b\n", "c\n"} << QByteArray("earlier\n") << QByteArray("c\n");
    QTest::newRow("back to the opening sheet: the last one made stays")
        << QList<QByteArray>{"a\n", opening} << QByteArray() << QByteArray("a\n");
    QTest::newRow("the newest kept one again: none added")
        << QList<QByteArray>{"earlier\n"} << QByteArray("earlier\n") << QByteArray();
    QTest::newRow("changed, then back to the newest kept one: none added")
        << QList<QByteArray>{"a\n", "earlier\n"} << QByteArray("earlier\n") << QByteArray();
    QTest::newRow("back to the newest, then away again")
        << QList<QByteArray>{"a\n", "earlier\n", "b\n"} << QByteArray("earlier\n") << QByteArray("b\n");
}

void TestKeptSheets::whatARunKeeps()
{
    QFETCH(QList<QByteArray>, kept);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, ownAtTheEnd);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/kelvandor"));
    QString earlier;
    if (!before.isEmpty())
        QVERIFY(!(earlier = keptBefore(folder, QStringLiteral("kept-earlier.kelvandor"), before, 5)).isEmpty());
    const QStringList stateBefore = folderState(dir.path());

    KeptSheets store(folder, opening);
    for (const QByteArray &bytes : kept)
        QVERIFY(!store.keep(bytes));

    const QList<KeptSheets::Entry> entries = KeptSheets::list(folder);
    if (ownAtTheEnd.isEmpty()) {
        // Nothing replaced, nothing added: not even the folder is made.
        QCOMPARE(folderState(dir.path()), stateBefore);
        return;
    }
    QCOMPARE(entries.size(), before.isEmpty() ? 1 : 2);
    QCOMPARE(entries.first().path, store.ownFile());
    QVERIFY(QFileInfo(store.ownFile()).fileName().startsWith(QStringLiteral("kept-")));
    QCOMPARE(readFile(store.ownFile()), ownAtTheEnd);
    if (!before.isEmpty())
        QCOMPARE(readFile(earlier), before);
    // Nothing left of the writes beside the files.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), entries.size());
}

// The ten newest runs are kept, this one included; the oldest go first,
// the earlier versions' last sheet among them; another run's file is never
// written.
void TestKeptSheets::theTenNewestRuns()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kelvandor"));
    QStringList expected;
    for (int i = 1; i <= 11; ++i) {
        const QString name = QStringLiteral("kept-run%1.kelvandor").arg(i, 2, 10, QLatin1Char('0'));
        // run01 is the newest, run11 the oldest.
        QVERIFY(!keptBefore(folder, name, "run " + QByteArray::number(i) + '\n', i * 10).isEmpty());
        if (i <= 9)
            expected << name;
    }
    QVERIFY(!keptBefore(folder, QStringLiteral("last-sheet.kelvandor"), "the last sheet\n", 1000).isEmpty());
    // Not kept sheets: left alone.
    QVERIFY(writeFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "mine"));
    QCOMPARE(KeptSheets::list(folder).size(), 12);
    QCOMPARE(namesOf(KeptSheets::list(folder)).first(), QStringLiteral("kept-run01.kelvandor"));
    QCOMPARE(namesOf(KeptSheets::list(folder)).last(), QStringLiteral("last-sheet.kelvandor"));

    KeptSheets store(folder, opening);
    QVERIFY(!store.keep("this run\n"));
    const QList<KeptSheets::Entry> entries = KeptSheets::list(folder);
    QCOMPARE(entries.size(), KeptSheets::longest);
    QCOMPARE(entries.first().path, store.ownFile());
    QCOMPARE(namesOf(entries.mid(1)), expected);
    for (int i = 1; i <= 9; ++i)
        QCOMPARE(readFile(entries[i].path), "run " + QByteArray::number(i) + '\n');
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("notes.txt"))));
    // The times are those of the keeping, newest first.
    for (qsizetype i = 1; i < entries.size(); ++i)
        QVERIFY(entries[i - 1].time >= entries[i].time);

    // Rewriting its own file drops nothing more.
    QVERIFY(!store.keep("this run, later\n"));
    QCOMPARE(KeptSheets::list(folder).size(), KeptSheets::longest);
    QCOMPARE(namesOf(KeptSheets::list(folder).mid(1)), expected);
}

void TestKeptSheets::aSheetThatCannotBeKept_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("afterAKeep");
    QTest::newRow("a full disk") << "full" << int(kel::FailureKind::NoSpace) << false;
    QTest::newRow("a full disk, over the run's file") << "full" << int(kel::FailureKind::NoSpace) << true;
    QTest::newRow("a state folder that is a file")
        << "file" << int(kel::FailureKind::NotRegularFile) << false;
    QTest::newRow("a read-only folder") << "readonly" << int(kel::FailureKind::NoPermission) << false;
    QTest::newRow("the run's file become a pipe")
        << "fifo" << int(kel::FailureKind::NotRegularFile) << true;
    QTest::newRow("the run's file become a link to nothing")
        << "dangling" << int(kel::FailureKind::NotRegularFile) << true;
}

void TestKeptSheets::aSheetThatCannotBeKept()
{
    QFETCH(QString, trouble);
    QFETCH(int, kind);
    QFETCH(bool, afterAKeep);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("state/kelvandor"));
    KeptSheets store(folder, opening);
    if (afterAKeep)
        QVERIFY(!store.keep("the sheet kept first\n"));
    QString inTheWay = store.ownFile();
    if (trouble == QLatin1String("full") && !afterAKeep) {
        QVERIFY(QDir().mkpath(folder));
    } else if (trouble == QLatin1String("file")) {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("state")), "a file"));
        inTheWay = dir.filePath(QStringLiteral("state"));
    } else if (trouble == QLatin1String("readonly")) {
        QVERIFY(QDir().mkpath(folder));
        KEL_PREPARE(kel::test::makeReadOnly(folder));
        inTheWay = folder;
    } else if (trouble == QLatin1String("fifo")) {
        QVERIFY(QFile::remove(store.ownFile()));
        KEL_PREPARE(kel::test::makeFifo(store.ownFile()));
    } else if (trouble == QLatin1String("dangling")) {
        QVERIFY(QFile::remove(store.ownFile()));
        KEL_PREPARE(kel::test::makeLink(dir.filePath(QStringLiteral("nowhere")), store.ownFile()));
    }
    const QStringList before = folderState(dir.path());
    std::optional<KeptSheets::Failure> failure;
    {
        std::optional<FileSizeLimit> limit;
        if (trouble == QLatin1String("full")) {
            limit.emplace(8);
            KEL_PREPARE(limit->ok());
        }
        failure = store.keep("a sheet that cannot be kept\n");
    }
    QVERIFY(failure);
    QCOMPARE(int(failure->kind), kind);
    if (!inTheWay.isEmpty())
        QCOMPARE(failure->path, inTheWay);
    else
        QVERIFY(failure->path.startsWith(folder + QLatin1Char('/')));
    // What stood there is as it was, the run's own file included.
    QCOMPARE(folderState(dir.path()), before);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A step asks for the sheet to be kept and returns at once: the bytes are
// taken on the user-interface thread when the timer fires, and written on
// another thread.
void TestKeptSheets::keptAfterAStepOffItsPath()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kelvandor"));
    QObject window;
    QByteArray sheet = "a\n";
    QList<QThread *> takenOn;
    QThread *writtenOn = nullptr;
    SheetKeeper keeper(window, [&] { return std::make_unique<KeptSheets>(folder, opening); },
                       [&]() -> std::optional<QByteArray> {
                           takenOn << QThread::currentThread();
                           return sheet;
                       });
    QSignalSpy written(&keeper, &SheetKeeper::keptInBackground);
    connect(&keeper, &SheetKeeper::keptInBackground, this, [&] {
        if (keeper.store() && !keeper.store()->ownFile().isEmpty())
            writtenOn = QThread::currentThread();
    });
    auto *timer = window.findChild<QTimer *>(QStringLiteral("gardefiche"));
    QVERIFY(timer);
    QVERIFY(timer->interval() < 1000);

    keeper.stepTaken();
    // The step itself neither takes the bytes nor writes.
    QVERIFY(takenOn.isEmpty());
    QVERIFY(!keeper.store());
    QVERIFY(!QDir(folder).exists());
    QVERIFY(timer->isActive());
    // Steps before the timer fires are kept once, as the last one left them.
    sheet = "b\n";
    keeper.stepTaken();
    sheet = "c\n";
    keeper.stepTaken();
    QVERIFY(written.wait(5000));
    QCOMPARE(takenOn, QList<QThread *>{QThread::currentThread()});
    QCOMPARE(writtenOn, QThread::currentThread());  // told on the window's thread
    QCOMPARE(written.size(), 1);
    const QList<KeptSheets::Entry> entries = KeptSheets::list(folder);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(readFile(entries.first().path), QByteArray("c\n"));
}

// The close keeps what the last step left, in the run's one file, and says
// why it could not.
void TestKeptSheets::theCloseKeepsOnceMore()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kelvandor"));
    QObject window;
    QByteArray sheet = "a\n";
    SheetKeeper keeper(window, [&] { return std::make_unique<KeptSheets>(folder, opening); },
                       [&]() -> std::optional<QByteArray> { return sheet; });
    QSignalSpy written(&keeper, &SheetKeeper::keptInBackground);
    keeper.stepTaken();
    QVERIFY(written.wait(5000));
    // A step not kept yet is kept by the close, into the same file.
    sheet = "b\n";
    keeper.stepTaken();
    QVERIFY(!keeper.keepNow());
    auto *timer = window.findChild<QTimer *>(QStringLiteral("gardefiche"));
    QVERIFY(!timer->isActive());
    QCOMPARE(KeptSheets::list(folder).size(), 1);
    QCOMPARE(readFile(keeper.store()->ownFile()), QByteArray("b\n"));

    // A folder that became a file: the close says so.
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(writeFile(folder, "in the way"));
    sheet = "c\n";
    const std::optional<KeptSheets::Failure> failure = keeper.keepNow();
    QVERIFY(failure);
    QCOMPARE(failure->kind, kel::FailureKind::NotRegularFile);
    QCOMPARE(failure->path, folder);
}

QTEST_GUILESS_MAIN(TestKeptSheets)
#include "test_kept_sheets.moc"
