// SPDX-License-Identifier: GPL-3.0-or-later
// The check of an advantage or disadvantage cost runs when the focus leaves
// its box for another control of the main window, before that control acts,
// exactly once per departure, and on no other occasion.

#include "box_answerer.h"
#include "creat_window.h"

#include "program_fixture.h"

#include "windows/flow/about.h"
#include "texts/message_numbers.h"

#include <QMenu>
#include <QMenuBar>

using kel::test::BoxAnswerer;
using Window = kel::test::CreatWindow;

namespace {

// What the sheet looked like when a control first got the focus.
class FirstFocusIn : public QObject {
public:
    FirstFocusIn(QWidget *control, std::function<void()> record)
        : m_record(std::move(record))
    {
        control->installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && !seen) {
            seen = true;
            m_record();
        }
        return false;
    }

private:
    std::function<void()> m_record;
};

} // namespace

class TestCreatLeave : public QObject {
    Q_OBJECT
private slots:
    void departure_data();
    void departure();
    void costIsChargedBeforeThePlusIsTested();
    void overdrawingCostThenPlus();
    void nextClickActsAfterARefusal_data();
    void nextClickActsAfterARefusal();
    void checkRunsWhileAnotherWindowIsActive_data();
    void checkRunsWhileAnotherWindowIsActive();
    void disadvantageLimit();
    void noCheckWithoutADeparture();
    void noCheckWhenTheWindowLosesActivation();
    void noCheckWhenAMenuOpens();
    void checkNeverNests();
};

// How the focus leaves cq1, and the control that must have it afterwards.
void TestCreatLeave::departure_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("overdrawn");

    const struct {
        const char *route, *target;
    } routes[] = {
        {"Tab", "qual2"},     {"Backtab", "qual1"}, {"click", "p1"},   {"click", "m3"},
        {"click", "opt3"},    {"click", "opt20"},   {"click", "qual4"}, {"click", "cd2"},
        {"click", "vc2"},     {"click", "pointsdispo"},
    };
    for (bool overdrawn : {false, true})
        for (const auto &r : routes)
            QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(
                QLatin1String(r.route), QLatin1String(r.target),
                overdrawn ? QStringLiteral(" overdrawn") : QString())))
                << QString::fromLatin1(r.route) << QString::fromLatin1(r.target) << overdrawn;
}

void TestCreatLeave::departure()
{
    QFETCH(QString, route);
    QFETCH(QString, target);
    QFETCH(bool, overdrawn);

    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.type(QStringLiteral("qual1"), QStringLiteral("Ouie"));
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    if (overdrawn) {
        // A budget already below zero, whatever the slot holds: leaving the
        // box must refuse, and a second check of the same departure would
        // refuse again and show a second box.
        w.overdrawCulture(200);
    }

    // The check has run to its end before the focus reaches the control.
    QString pointsAtFocusIn;
    qsizetype boxesAtFocusIn = -1;
    FirstFocusIn focusIn(w.get(target), [&] {
        pointsAtFocusIn = w.text("pointsdispo");
        boxesAtFocusIn = player.seen.size();
    });

    if (route == QLatin1String("Tab"))
        w.key(Qt::Key_Tab);
    else if (route == QLatin1String("Backtab"))
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
    else
        w.click(target);

    QTRY_COMPARE(w.focusName(), target);
    QVERIFY(focusIn.seen);
    QCOMPARE(pointsAtFocusIn, overdrawn ? QStringLiteral("-90") : QStringLiteral("105"));
    QCOMPARE(boxesAtFocusIn, overdrawn ? 1 : 0);
    if (!overdrawn) {
        QVERIFY(player.seen.isEmpty());
        QCOMPARE(w.text("cq1"), QStringLiteral("5"));
        if (target == QLatin1String("opt20")) {
            // The click went on to choose the profession, with the cost
            // already charged: 110 - 5 - Saltimbanque's cost and values.
            QVERIFY(w.option(20)->isChecked());
            QCOMPARE(w.creat()->modcreat().total_avantages, 5.0);
        } else {
            QCOMPARE(w.text("pointsdispo"), QStringLiteral("105"));
            if (target == QLatin1String("opt3"))
                QVERIFY(w.option(3)->isChecked());
        }
    } else {
        QCOMPARE(player.seen.size(), 1);
        QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::notEnoughPoints));
        QCOMPARE(w.text("qual1"), QString());
        QCOMPARE(w.text("cq1"), QString());
        QCOMPARE(w.text("pointsdispo"), QStringLiteral("-90"));
        // The click that left the box after a refusal is dropped: no option
        // chosen, no button left pressed.
        QVERIFY(w.option(1)->isChecked());
        QCOMPARE(w.creat()->sheet().profession(), 0);
        if (auto *b = qobject_cast<QPushButton *>(w.get(target)))
            QVERIFY(!b->isDown());
    }
}

void TestCreatLeave::costIsChargedBeforeThePlusIsTested()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.click(QStringLiteral("opt15"));  // 18 points left
    w.type(QStringLiteral("cq1"), QStringLiteral("18"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("18"));  // typing charges nothing
    // Leaving the box charges the 18 (0 left): the "+" then finds no point.
    w.click(QStringLiteral("p1"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::notEnoughPoints));
    QCOMPARE(w.text("vc1"), QStringLiteral("11"));
    QCOMPARE(w.text("cq1"), QStringLiteral("18"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("0"));
    QTRY_COMPARE(w.focusName(), QStringLiteral("p1"));
    QVERIFY(!w.get<QPushButton>("p1")->isDown());
}

void TestCreatLeave::overdrawingCostThenPlus()
{
    Window w;
    QVERIFY(w.ready());
    QString pointsUnderBox, costUnderBox;
    BoxAnswerer player([&] {
        pointsUnderBox = w.text("pointsdispo");
        costUnderBox = w.text("cq1");
    });
    w.click(QStringLiteral("opt15"));
    w.type(QStringLiteral("cq1"), QStringLiteral("25"));
    w.click(QStringLiteral("p1"));
    // One refusal, the cost's; the "+" click is dropped with it.
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::notEnoughPoints));
    QCOMPARE(pointsUnderBox, QStringLiteral("-7"));
    QCOMPARE(costUnderBox, QStringLiteral("25"));
    QCOMPARE(w.text("cq1"), QString());
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("18"));
    QCOMPARE(w.text("vc1"), QStringLiteral("11"));
    QTRY_COMPARE(w.focusName(), QStringLiteral("p1"));
    QVERIFY(!w.get<QPushButton>("p1")->isDown());

    // The next click on "+" is an ordinary one.
    w.click(QStringLiteral("p1"));
    QCOMPARE(w.text("vc1"), QStringLiteral("12"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("17"));
    QCOMPARE(player.seen.size(), 1);
}

// Whatever refused the cost and wherever the refused click landed, the click
// after it acts at once, and no button is left drawn pressed.
void TestCreatLeave::nextClickActsAfterARefusal_data()
{
    QTest::addColumn<QString>("costBox");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("warning");
    QTest::addColumn<QString>("refusedOn");
    QTest::addColumn<QString>("next");
    // What the next click must have done: a box's text, "checked" for an
    // option, or "message N" for a warning it raised.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    // Explorateur leaves 18 points: 25 overdraws them, 51 passes a limit.
    QTest::newRow("51 on +, + again") << "cq1" << "25" << 51 << "p1" << "p1" << "vc1" << "12";
    QTest::newRow("52 on +, + again") << "cq1" << "51" << 52 << "p1" << "p1" << "vc1" << "12";
    QTest::newRow("53 on +, + again") << "cd1" << "51" << 53 << "p1" << "p1" << "vc1" << "12";
    QTest::newRow("51 on -, - again")
        << "cq1" << "25" << 51 << "m1" << "m1" << "<box>" << "message 54";
    QTest::newRow("51 on a profession, the same again")
        << "cq1" << "25" << 51 << "opt16" << "opt16" << "opt16" << "checked";
    QTest::newRow("53 on a culture, the same again")
        << "cd1" << "51" << 53 << "opt3" << "opt3" << "opt3" << "checked";
    QTest::newRow("51 on a name box, then +")
        << "cq1" << "25" << 51 << "qual3" << "p1" << "vc1" << "12";
    QTest::newRow("52 on a cost box, then +")
        << "cq1" << "51" << 52 << "cq2" << "p1" << "vc1" << "12";
    QTest::newRow("51 on a profession, then +")
        << "cq1" << "25" << 51 << "opt16" << "p1" << "vc1" << "12";
}

void TestCreatLeave::nextClickActsAfterARefusal()
{
    QFETCH(QString, costBox);
    QFETCH(QString, cost);
    QFETCH(int, warning);
    QFETCH(QString, refusedOn);
    QFETCH(QString, next);
    QFETCH(QString, control);
    QFETCH(QString, expected);

    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    auto noButtonDown = [&w]() -> QString {
        for (QPushButton *b : w.creat()->findChildren<QPushButton *>())
            if (b->isDown())
                return b->objectName();
        return {};
    };
    w.click(QStringLiteral("opt15"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("18"));
    w.type(costBox, cost);

    w.click(refusedOn);
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(qint16(warning)));
    QCOMPARE(w.text(costBox), QString());
    QTRY_COMPARE(w.focusName(), refusedOn);
    QCOMPARE(noButtonDown(), QString());
    QCOMPARE(w.text("vc1"), QStringLiteral("11"));

    w.click(next);
    if (control == u"<box>") {
        QCOMPARE(player.seen.size(), 2);
        QCOMPARE(player.seen[1].text,
                 w.catalogue().lit_message(qint16(expected.section(u' ', 1).toInt())));
    } else {
        QCOMPARE(player.seen.size(), 1);
        if (expected == u"checked")
            QVERIFY2(w.get<QRadioButton>(control)->isChecked(), qPrintable(control));
        else
            QCOMPARE(w.text(control), expected);
    }
    QCOMPARE(noButtonDown(), QString());
    QCOMPARE(w.focusName(), next);
}

// With no window manager nothing activates a window that is clicked: the
// press reaches the main window while the about window is still the active
// one. The cost box the main window's focus rests in is left all the same.
void TestCreatLeave::checkRunsWhileAnotherWindowIsActive_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("a profession") << "opt14";
    QTest::newRow("a +") << "p1";
    QTest::newRow("a name box") << "qual2";
}

void TestCreatLeave::checkRunsWhileAnotherWindowIsActive()
{
    QFETCH(QString, target);

    kel::test::RunningProgram run(kel::test::RunningProgram::ByHiding);
    QVERIFY(run.ready());
    Program &program = run.program;
    Creat *creat = run.creat;
    BoxAnswerer player;

    auto *cq1 = creat->findChild<QLineEdit *>(QStringLiteral("cq1"));
    kel::test::platformClick(creat->findChild<QLineEdit *>(QStringLiteral("qual1")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Fortune"));
    kel::test::platformClick(cq1);
    QCOMPARE(QApplication::focusWidget(), cq1);
    QTest::keyClicks(cq1, QStringLiteral("200"));

    creat->findChild<QAction *>(QStringLiteral("menuabout"))->trigger();
    QVERIFY(program.about());
    QVERIFY(QTest::qWaitForWindowActive(program.about()));
    QCOMPARE(creat->focusWidget(), cq1);

    QWidget *clicked = creat->findChild<QWidget *>(target);
    QVERIFY(clicked);
    kel::test::platformClick(clicked);
    // The sum of 200 passes the limit: 52, the slot emptied, nothing charged.
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, program.catalogue().lit_message(kel::message::advantagesOverLimit));
    QCOMPARE(cq1->text(), QString());
    QCOMPARE(creat->findChild<QLineEdit *>(QStringLiteral("qual1"))->text(), QString());
    QCOMPARE(creat->findChild<QLineEdit *>(QStringLiteral("pointsdispo"))->text(),
             QStringLiteral("110"));
    QCOMPARE(creat->sheet().profession(), 0);
    QTRY_COMPARE(creat->focusWidget(), clicked);
}

void TestCreatLeave::disadvantageLimit()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.type(QStringLiteral("cd1"), QStringLiteral("30"));
    w.key(Qt::Key_Tab);
    w.type(QStringLiteral("cd2"), QStringLiteral("-20"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("160"));
    w.type(QStringLiteral("def3"), QStringLiteral("Dette"));
    w.type(QStringLiteral("cd3"), QStringLiteral("1"));
    w.click(QStringLiteral("cq1"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::disadvantagesOverLimit));
    QCOMPARE(w.text("def3"), QString());
    QCOMPARE(w.text("cd3"), QString());
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("160"));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq1"));
}

void TestCreatLeave::noCheckWithoutADeparture()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    w.overdrawCulture(200);
    // Clicks that give the focus to nothing: the box itself, a label, a
    // frame between its boxes, a disabled option.
    for (const char *name : {"cq1", "Label28", "opt26", "Label68", "Label15"})
        w.click(QLatin1String(name));
    w.click(QStringLiteral("Frame6"), QPoint(268, 30));
    w.click(QStringLiteral("Frame1"), QPoint(340, 400));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0"));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq1"));
    QVERIFY(player.seen.isEmpty());
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("110"));
    // The check is only waiting for the departure.
    w.key(Qt::Key_Tab);
    QCOMPARE(player.seen.size(), 1);
}

void TestCreatLeave::noCheckWhenTheWindowLosesActivation()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    w.overdrawCulture(200);

    QWidget other;
    other.setObjectName(QStringLiteral("other"));
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.creat()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.creat()));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq1"));

    // Hidden and shown again, as a change of language does, then back
    // through another window (the offscreen platform does not let go of a
    // hidden window's activation by itself).
    w.creat()->hide();
    w.creat()->show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.creat()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.creat()));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq1"));
    QVERIFY(player.seen.isEmpty());
    QCOMPARE(w.text("cq1"), QStringLiteral("5"));
}

void TestCreatLeave::noCheckWhenAMenuOpens()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    w.overdrawCulture(200);

    QMenuBar *bar = w.creat()->menuBar();
    auto *langue = w.creat()->findChild<QMenu *>("menulangue");
    const QPoint at = bar->mapTo(w.creat(), bar->actionGeometry(langue->menuAction()).center());
    kel::test::platformClickAt(w.creat(), at);
    QTRY_VERIFY(langue->isVisible());
    QVERIFY(player.seen.isEmpty());
    QTest::keyClick(langue, Qt::Key_Escape);
    QTRY_VERIFY(!langue->isVisible());
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);

    // The keyboard way into the menu bar, where the style offers one.
    w.key(Qt::Key_Alt);
    if (QApplication::focusWidget() == bar)
        w.key(Qt::Key_Escape);

    QVERIFY(player.seen.isEmpty());
    QCOMPARE(w.text("cq1"), QStringLiteral("5"));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq1"));
}

void TestCreatLeave::checkNeverNests()
{
    Window w;
    QVERIFY(w.ready());
    QLineEdit *cq1 = w.box(QStringLiteral("cq1"));
    QLineEdit *cq2 = w.box(QStringLiteral("cq2"));
    // While the refusal is up, every way that could start a check is tried.
    BoxAnswerer player([&] {
        emit qApp->focusChanged(cq1, cq2);
        emit qApp->focusChanged(cq2, cq1);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(cq2, &tab);
    });
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    w.overdrawCulture(200);
    w.key(Qt::Key_Tab);
    QCOMPARE(player.seen.size(), 1);
    QTRY_COMPARE(w.focusName(), QStringLiteral("qual2"));
}

QTEST_MAIN(TestCreatLeave)
#include "test_creat_leave.moc"
