// SPDX-License-Identifier: GPL-3.0-or-later
// The windows under stress: a thousand random clicks, changes of language
// with the about window open or the splash closed, and the main window
// closed while a warning is up.
//
// Each case runs against a copy of the real program files, the
// real catalogue and the real windows: whatever comes in, the program must
// not crash or hang, must close every file it opened, must never leave
// lang.ini truncated, and the sheet must still show the figures of a
// recomputation.

#include "box_answerer.h"
#include "open_files.h"
#include "program_fixture.h"
#include "sheet_reference.h"
#include "shipped_texts.h"
#include "typing.h"

#include "windows/flow/about.h"
#include "rules/sheet.h"
#include "windows/flow/start.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

using namespace kel::test;
using Field = kel::Sheet::Field;

class TestBadFlows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void thousandClicks();
    void languageChangeWithAboutOpen();
    void closingMainWindowUnderWarning();
    void languageChangeAfterSplashClosed();
};

void TestBadFlows::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    warmUpToolkit();
}

void TestBadFlows::thousandClicks()
{
    {
        RunningProgram r;
        QVERIFY(r.ready());
        QList<QAbstractButton *> targets;
        for (int n = 1; n <= 27; ++n)
            if (auto *b = r.creat->findChild<QAbstractButton *>(QStringLiteral("opt%1").arg(n)))
                targets << b;
        for (int i = 1; i <= 9; ++i)
            for (const char *kind : {"m", "p"})
                targets << r.creat->findChild<QAbstractButton *>(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(i));
        QCOMPARE(targets.size(), 22 + 18);

        BoxAnswerer closer;
        QRandomGenerator random(42);
        for (int click = 0; click < 1000; ++click) {
            QAbstractButton *b = targets[random.bounded(int(targets.size()))];
            // "+" more often than "-", so the budget is driven to its end.
            if (random.bounded(3) == 0)
                b = targets[22 + 2 * random.bounded(9) + 1];
            platformClick(b);
            const QString mismatch = sheetMismatch(r.creat->sheet());
            QVERIFY2(mismatch.isEmpty(), qPrintable(QStringLiteral("click %1 on %2: %3")
                                                        .arg(click).arg(b->objectName(), mismatch)));
            // Without advantages every rule keeps the budget.
            QVERIFY2(referenceReading(r.creat->sheet().text(Field::PointsDispo)) >= 0,
                     qPrintable(QStringLiteral("click %1 on %2 overdrew the budget").arg(click).arg(b->objectName())));
        }
        // Refusals happened, each in its own box that was closed again.
        QVERIFY(closer.seen.size() > 10);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
    }
}

void TestBadFlows::languageChangeWithAboutOpen()
{
    RunningProgram r;
    QVERIFY(r.ready());
    item(r.creat, "menuabout")->trigger();
    QPointer<About> about = r.program.about();
    QVERIFY(about && about->isVisible());
    const QString version = about->findChild<QLabel *>(QStringLiteral("Label6"))->text();

    for (const char *name : {"menudeutsh", "menuenglish", "menudeutsh"})
        item(r.creat, name)->trigger();

    QCOMPARE(readFile(r.folder.file("lang.ini")), QByteArray("3\r\n"));
    const QString texts = textsMismatch(r.program, [](int n) { return shipped(n, 3); });
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label6"))->text(), version);
    QVERIFY(about->timer1()->isActive());
    QVERIFY(r.creat->isVisible());
    QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
}

void TestBadFlows::closingMainWindowUnderWarning()
{
    RunningProgram r;
    QVERIFY(r.ready());
    QLineEdit *cq1 = box(r.creat, QStringLiteral("cq1"));
    QLineEdit *cq2 = box(r.creat, QStringLiteral("cq2"));
    enterText(cq1, QStringLiteral("40"), Route::Typed);
    QCOMPARE(leave(cq1), QStringList());
    enterText(cq2, QStringLiteral("40"), Route::Typed);

    // Leaving cq2 passes the limit of 50: while its warning is up, the main
    // window is closed.
    bool boxSeen = false;
    BoxAnswerer boxes;
    boxes.answerNextWith([&](QMessageBox &) {
        boxSeen = true;
        r.creat->close();
    });
    QTimer::singleShot(0, qApp, [&] { QTest::keyClick(cq2, Qt::Key_Tab); });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(20000);
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(boxSeen);
    QVERIFY(!r.creat->isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    // The check ran to its end: the refused slot is empty, the figures hold.
    QVERIFY(cq2->text().isEmpty());
    const QString mismatch = sheetMismatch(r.creat->sheet());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QCOMPARE(descriptorsOpenIn(r.folder.path()), 0);
}

void TestBadFlows::languageChangeAfterSplashClosed()
{
    ProgramFolder folder;
    QVERIFY(folder.ok());
    Program program(folder.path());
    program.demarre();
    QPointer<Start> start = program.start();
    start->close();
    QTRY_VERIFY(start.isNull());

    item(program.existingCreat(), "menudeutsh")->trigger();
    QCOMPARE(readFile(folder.file("lang.ini")), QByteArray("3\r\n"));
    QVERIFY(program.start() == nullptr || !program.start()->isVisible());
    const QString texts = textsMismatch(program, [](int n) { return shipped(n, 3); });
    QVERIFY2(texts.isEmpty(), qPrintable(texts));
    QVERIFY(program.existingCreat()->isVisible());
    QCOMPARE(descriptorsOpenIn(folder.path()), 0);
}

QTEST_MAIN(TestBadFlows)
#include "test_bad_flows.moc"
