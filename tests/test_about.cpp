// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: one instance, opened from the menu bar, modeless; the
// blink of "FREEWARE" that goes on hidden and across a closing; texts that
// no language touches.

#include "box_answerer.h"
#include "program_fixture.h"

#include "windows/flow/about.h"

#include <QAccessible>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace kel::test;

namespace {

// Ticks of Timer1, counted and with the text freeware shows after each one,
// whichever way the tick came (the running timer or the test).
struct TickLog {
    int ticks = 0;
    QStringList texts;
    void watch(About *about)
    {
        QObject::connect(about->timer1(), &QTimer::timeout, about, [this, about] {
            ++ticks;
            texts << about->freeware()->text();
        });
    }
};

void tick(About *about)
{
    QVERIFY(QMetaObject::invokeMethod(about->timer1(), "timeout"));
}

// What freeware shows after tick number n of the run (counting from 1):
// the toggle starts at 0, so odd ticks blank the label and even ones show it.
QString afterTick(int n)
{
    return n % 2 ? QString() : QStringLiteral("FREEWARE");
}

QStringList aboutTexts(About *about)
{
    QStringList s{about->windowTitle()};
    for (QLabel *label : about->findChildren<QLabel *>())
        if (label != about->freeware())
            s << label->objectName() + u'=' + label->text();
    for (QPushButton *button : about->findChildren<QPushButton *>())
        s << button->objectName() + u'=' + button->text();
    s.sort();
    return s;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void openedOnceModeless();
    void keysHideLikeOk_data();
    void keysHideLikeOk();
    void minimizedComesBack();
    void blinkGoesOnWhileHidden();
    void closingDestroysAndBlinkResumes_data();
    void closingDestroysAndBlinkResumes();
    void textsIgnoreLanguage();
    void blinkSaysNothingToAssistiveTechnology();
};

void TestAbout::openedOnceModeless()
{
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    QCOMPARE(program.about(), nullptr);  // not created at start-up

    item(creat, "menuabout")->trigger();
    About *about = program.about();
    QVERIFY(about);
    item(creat, "menuabout")->trigger();
    QCOMPARE(program.about(), about);
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += w->objectName() == QStringLiteral("about");
    QCOMPARE(count, 1);

    QVERIFY(about->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), about);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(creat->isEnabled() && creat->isVisible());
    QVERIFY2(offCentre(about) <= 1, qPrintable(QString::number(offCentre(about))));
    QCOMPARE(about->windowTitle(), QStringLiteral("A propos"));
    QCOMPARE(about->size(), QSize(408, 339));
    QCOMPARE(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(about->windowIcon().pixmap(32).toImage(), creat->windowIcon().pixmap(32).toImage());
    auto *picture = about->findChild<QLabel *>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(153, 121));

    // Clicking the address opens nothing.
    const int windows = int(QApplication::topLevelWidgets().size());
    QTest::mouseClick(about->findChild<QLabel *>(QStringLiteral("Label9")), Qt::LeftButton);
    QCOMPARE(int(QApplication::topLevelWidgets().size()), windows);
    QTRY_COMPARE(QApplication::activeWindow(), about);
}

void TestAbout::keysHideLikeOk_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("hides");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << true;
    QTest::newRow("a letter") << int(Qt::Key_O) << false;
}

// Escape, like the keys that press "Ok", hides the window: it lives on,
// blinking, and comes back as it was. Only its close button destroys it.
void TestAbout::keysHideLikeOk()
{
    QFETCH(int, key);
    QFETCH(bool, hides);
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    item(creat, "menuabout")->trigger();
    QPointer<About> about = program.about();
    QVERIFY(QTest::qWaitForWindowActive(about));
    QCOMPARE(QApplication::focusWidget(), about->findChild<QPushButton *>(QStringLiteral("Command1")));

    QTest::keyClick(about->windowHandle(), Qt::Key(key));
    QVERIFY(!about.isNull());
    QCOMPARE(program.about(), about.data());
    QCOMPARE(about->isVisible(), !hides);
    QVERIFY(about->timer1()->isActive());

    // Back in the main window, the player opens it again.
    creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(creat));
    item(creat, "menuabout")->trigger();
    QCOMPARE(program.about(), about.data());
    QVERIFY(about->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), about.data());

    about->windowHandle()->close();
    QTRY_VERIFY(about.isNull());
    QCOMPARE(program.about(), nullptr);
    QVERIFY(creat->isVisible());
}

// The window manager may minimize the window although it has no such
// button; choosing "A propos" brings it back, in front and active.
void TestAbout::minimizedComesBack()
{
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    item(creat, "menuabout")->trigger();
    About *about = program.about();
    QVERIFY(QTest::qWaitForWindowActive(about));

    about->windowHandle()->showMinimized();
    QTRY_VERIFY(about->isMinimized());
    creat->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(creat));

    item(creat, "menuabout")->trigger();
    QCOMPARE(program.about(), about);
    QTRY_VERIFY(!about->isMinimized());
    QVERIFY(about->isVisible());
    QCOMPARE(about->windowHandle()->visibility(), QWindow::Windowed);
    QTRY_COMPARE(QApplication::activeWindow(), about);
    QCOMPARE(about->size(), QSize(408, 339));
}

void TestAbout::blinkGoesOnWhileHidden()
{
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    item(creat, "menuabout")->trigger();
    About *about = program.about();
    QTimer *timer = about->findChild<QTimer *>(QStringLiteral("Timer1"));
    QCOMPARE(timer, about->timer1());
    QCOMPARE(timer->interval(), 500);
    QVERIFY(timer->isActive());
    QCOMPARE(about->freeware()->text(), QStringLiteral("FREEWARE"));

    TickLog log;
    log.watch(about);
    tick(about);
    tick(about);
    tick(about);
    QCOMPARE(log.texts, (QStringList{QString(), QStringLiteral("FREEWARE"), QString()}));

    // "Ok" hides the window; it lives on and keeps blinking.
    QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
    QVERIFY(!about->isVisible());
    QCOMPARE(program.about(), about);
    QVERIFY(timer->isActive());
    tick(about);
    QCOMPARE(log.texts.last(), QStringLiteral("FREEWARE"));

    // The running timer ticks too, hidden, in the same alternation.
    const int before = log.ticks;
    QTRY_VERIFY_WITH_TIMEOUT(log.ticks >= before + 2, 15000);
    item(creat, "menuabout")->trigger();
    QCOMPARE(program.about(), about);
    QVERIFY(about->isVisible());
    tick(about);
    for (int n = 1; n <= log.ticks; ++n)
        QCOMPARE(log.texts.at(n - 1), afterTick(n));
}

void TestAbout::closingDestroysAndBlinkResumes_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::newRow("closed while blank") << 1;
    QTest::newRow("closed while shown") << 2;
    QTest::newRow("closed after three") << 3;
}

void TestAbout::closingDestroysAndBlinkResumes()
{
    QFETCH(int, ticksBefore);
    StartedProgram started;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    item(creat, "menuabout")->trigger();
    QPointer<About> first = program.about();
    QPointer<QTimer> firstTimer = first->timer1();

    TickLog log;
    log.watch(first);
    for (int i = 0; i < ticksBefore; ++i)
        tick(first);
    first->close();
    QTRY_VERIFY(first.isNull());
    QVERIFY(firstTimer.isNull());
    QCOMPARE(program.about(), nullptr);
    QVERIFY(creat->isVisible());

    // A new window shows "FREEWARE" first, then blinks on from the toggle
    // that the closed one left (ticks of the old timer may have come in
    // while it was being destroyed: the log counts them all).
    item(creat, "menuabout")->trigger();
    About *second = program.about();
    QVERIFY(second);
    QCOMPARE(second->freeware()->text(), QStringLiteral("FREEWARE"));
    QVERIFY(second->timer1()->isActive());
    log.watch(second);
    const int kept = log.ticks;
    QVERIFY(kept >= ticksBefore);
    tick(second);
    tick(second);
    QCOMPARE(log.texts.mid(kept), (QStringList{afterTick(kept + 1), afterTick(kept + 2)}));
}

void TestAbout::textsIgnoreLanguage()
{
    StartedProgram started;
    ProgramFolder &folder = started.folder;
    Program &program = started.program;
    Creat *creat = program.existingCreat();
    item(creat, "menuabout")->trigger();
    About *about = program.about();

    const QStringList before = aboutTexts(about);
    QVERIFY(before.contains(QStringLiteral("Label5=\"Kelvandor\"")));
    QVERIFY(before.contains(QStringLiteral("Label2=inspiré du jdr \"Kelvandor\"")));
    QVERIFY(before.contains(QStringLiteral("Command1=Ok")));

    item(creat, "menuenglish")->trigger();
    QCOMPARE(folder.langIni(), QByteArray("2\r\n"));
    QVERIFY(caption(creat, "Frame3") != QStringLiteral("Race et Culture"));
    QCOMPARE(aboutTexts(about), before);
    item(creat, "menudeutsh")->trigger();
    QCOMPARE(aboutTexts(about), before);
}

namespace {

// The accessibility events of one object, counted while this lives.
QObject *watchedObject = nullptr;
int eventsOfWatched = 0;

void countEvents(QAccessibleEvent *event)
{
    if (event->object() == watchedObject)
        ++eventsOfWatched;
}

} // namespace

// The blink is only seen: the label keeps one name, its caption, and tells
// assistive technology nothing at its ticks, shown, hidden or after a close.
void TestAbout::blinkSaysNothingToAssistiveTechnology()
{
    StartedProgram started;
    Program &program = started.program;
    program.montre_about();
    About *about = program.about();
    QVERIFY(about);
    QLabel *freeware = about->freeware();
    watchedObject = freeware;
    eventsOfWatched = 0;
    QAccessible::installUpdateHandler(countEvents);
    const auto named = [freeware] {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(freeware);
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    };
    for (int i = 0; i < 3; ++i) {
        tick(about);
        QCOMPARE(named(), QStringLiteral("FREEWARE"));
    }
    about->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    QVERIFY(!about->isVisible());
    for (int i = 0; i < 4; ++i) {
        tick(about);
        QCOMPARE(named(), QStringLiteral("FREEWARE"));
    }
    QAccessible::installUpdateHandler(nullptr);
    watchedObject = nullptr;
    QCOMPARE(eventsOfWatched, 0);
    // The blink itself goes on.
    QVERIFY(freeware->text().isEmpty() || freeware->text() == QLatin1String("FREEWARE"));
}

QTEST_MAIN(TestAbout)
#include "test_about.moc"
