// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program: closing the main window ends it at once, whatever
// else is open; closing the splash or the about window ends nothing. Each
// case runs the application's own event loop and watches it end.

#include "box_answerer.h"
#include "program_fixture.h"
#include "run_loop.h"

#include "windows/flow/about.h"
#include "windows/flow/start.h"

#include <QSignalSpy>
#include <QTimer>

using namespace kel::test;

namespace {

// Checks when the event loop ends, by closing windows from inside it and then looking at its
// return code, the count of aboutToQuit and what is still visible. The first test takes a Setup
// from its data table, brings the splash and the about window into that state before the loop
// runs, and closes the main window within it. The second closes the two lesser windows in turn and
// ends the loop itself, with a code that tells its own exit from an unwanted one.
enum class Setup { SplashShown, SplashHidden, SplashClosed, AboutShown, AboutHidden, ModalBox };

} // namespace

// Lets a Setup travel through the QVariant behind addColumn and QFETCH; the macro has to stand at
// global scope, outside the namespace.
Q_DECLARE_METATYPE(Setup)

class TestFlowEnd : public QObject {
    Q_OBJECT
private slots:
    void closingCreatEndsProgram_data();
    void closingCreatEndsProgram();
    void closingSplashOrAboutEndsNothing();
};

void TestFlowEnd::closingCreatEndsProgram_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::newRow("splash shown") << Setup::SplashShown;
    QTest::newRow("splash hidden by its click") << Setup::SplashHidden;
    QTest::newRow("splash closed") << Setup::SplashClosed;
    QTest::newRow("about shown, splash shown") << Setup::AboutShown;
    QTest::newRow("about hidden by Ok") << Setup::AboutHidden;
    QTest::newRow("a modal box open") << Setup::ModalBox;
}

void TestFlowEnd::closingCreatEndsProgram()
{
    QFETCH(Setup, setup);
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    // A QPointer turns null when its window is destroyed, so the checks after the loop can tell a
    // deleted splash from a hidden one without touching freed memory.
    QPointer<Start> start = program.start();

    QPointer<About> about;
    // The modal case opens the about window too, so a box and a second window are both up when the
    // main window closes.
    if (setup == Setup::AboutShown || setup == Setup::AboutHidden || setup == Setup::ModalBox) {
        item(creat, "menuabout")->trigger();
        about = program.about();
        QVERIFY(about);
        if (setup == Setup::AboutHidden)
            about->findChild<QAbstractButton *>(QStringLiteral("Command1"))->click();
    }
    if (setup == Setup::SplashHidden)
        QTest::mouseClick(start->findChild<QLabel *>(QStringLiteral("image1")), Qt::LeftButton);
    if (setup == Setup::SplashClosed) {
        start->close();
        // The deletion comes later than close(), so events are processed until the pointer is
        // null.
        QTRY_VERIFY(start.isNull());
    }

    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    bool boxReturned = false;
    int ticksAfterEnd = 0;
    const int rc = runLoop([&] {
        if (setup != Setup::ModalBox) {
            creat->close();
            return;
        }
        // The main window is closed while a box blocks it.
        BoxAnswerer boxes;
        // Set up before exec(), which blocks until the box is gone.
        boxes.answerNextWith([creat](QMessageBox &) { creat->close(); });
        QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("modal"),
                        QMessageBox::Ok, creat);
        modalbox::exec(box);
        // Reached only if closing the main window also makes the blocked exec() return.
        boxReturned = true;
    });

    QCOMPARE(rc, 0);
    QCOMPARE(quitting.count(), 1);
    if (setup == Setup::ModalBox)
        QVERIFY(boxReturned);
    QVERIFY(!creat->isVisible());
    // Nothing else stays on the screen, and the blink has stopped.
    QVERIFY(start.isNull() || !start->isVisible());
    if (about) {
        QVERIFY(!about->isVisible());
        QVERIFY(!about->timer1()->isActive());
        // Connected after the loop has ended, so only later ticks count; the wait below would
        // catch a timer started again.
        connect(about->timer1(), &QTimer::timeout, this, [&] { ++ticksAfterEnd; });
    }
    QTest::qWait(1200);
    QCOMPARE(ticksAfterEnd, 0);
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestFlowEnd::closingSplashOrAboutEndsNothing()
{
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    QPointer<Start> start = program.start();
    item(creat, "menuabout")->trigger();
    QPointer<About> about = program.about();

    QSignalSpy quitting(qApp, &QCoreApplication::aboutToQuit);
    bool creatStillShown = false;
    const int rc = runLoop([&] {
        start->close();
        // Each pause leaves the loop time to end wrongly; an early quit with code 0 would then
        // fail the comparison with 7.
        QTimer::singleShot(200, qApp, [&] {
            about->close();
            QTimer::singleShot(200, qApp, [&] {
                // Read before the exit, so that ending the loop cannot affect the answer.
                creatStillShown = creat->isVisible();
                // Only this test ends the loop, with a code of its own.
                QCoreApplication::exit(7);
            });
        });
    });

    QCOMPARE(rc, 7);
    QVERIFY(creatStillShown);
    // Both windows are destroyed by closing, not merely hidden.
    QVERIFY(start.isNull());
    QVERIFY(about.isNull());
    QCOMPARE(program.start(), nullptr);
    QCOMPARE(program.about(), nullptr);
    QCOMPARE(program.existingCreat(), creat);
    QCOMPARE(quitting.count(), 1);  // the test's own exit only
}

QTEST_MAIN(TestFlowEnd)
#include "test_flow_end.moc"
