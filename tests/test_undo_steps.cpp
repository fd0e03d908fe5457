// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo on the main window, through its clicks and keys: each
// accepted action of the player is one step, undone and redone back to the
// very sheet the window showed; refusals are no steps; Ctrl+Z stays with a
// text box while it holds typing of its own.

#include "box_answerer.h"
#include "creat_window.h"
#include "rules/history.h"
#include "window_sheet.h"
#include "texts/message_numbers.h"

#include <QAction>
#include <QGroupBox>
#include <QRegularExpression>
#include <QRandomGenerator>

using kel::test::BoxAnswerer;
using kel::test::windowSheet;
using Window = kel::test::CreatWindow;

namespace {

// One action of the player on the window: "opt16" or "p1" is a click on
// that control; "qual1=Vision" clicks the box, replaces what it holds with
// the text by keys, and leaves it with Tab.
void play(const Window &w, const QString &command)
{
    const qsizetype eq = command.indexOf(u'=');
    if (eq < 0) {
        w.click(command);
        return;
    }
    const QString name = command.left(eq);
    w.click(name);
    QCOMPARE(w.focusName(), name);
    w.key(Qt::Key_A, Qt::ControlModifier);
    w.key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), command.mid(eq + 1));
    w.key(Qt::Key_Tab);
}

void playAll(const Window &w, const QString &commands)
{
    for (const QString &c : commands.split(u' ', Qt::SkipEmptyParts))
        play(w, QString(c).replace(u'_', u' '));
}

// The caption of a label or frame, on one line.
QString caption(const Window &w, const QString &name)
{
    if (auto *frame = w.creat()->findChild<QGroupBox *>(name))
        return frame->title().simplified();
    return w.text(name).simplified();
}

QAction *item(const Window &w, const char *name)
{
    return w.creat()->findChild<QAction *>(QLatin1String(name));
}

void undoKey(const Window &w) { w.key(Qt::Key_Z, Qt::ControlModifier); }
void redoKey(const Window &w) { w.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
void otherRedoKey(const Window &w) { w.key(Qt::Key_Y, Qt::ControlModifier); }

// The points and final values read what calcule_points gives the sheet
// shown: recomputing changes nothing on the window.
bool pointsAreRecomputed(const Window &w)
{
    const QStringList shown = windowSheet(w.creat());
    w.creat()->modcreat().calcule_points();
    return windowSheet(w.creat()) == shown;
}

} // namespace

class TestUndoSteps : public QObject {
    Q_OBJECT
private slots:
    void stepUndoneAndRedone_data();
    void stepUndoneAndRedone();
    void noStep_data();
    void noStep();
    void randomSequencesUndoneAndRedone_data();
    void randomSequencesUndoneAndRedone();
    void newStepDropsWhatCouldBeRedone();
    void ctrlZFirstUndoesTheTypingInABox();
    void menuItemEndsTheVisitToACostBox();
    void menuItemAfterARefusedCostUndoesNothingMore();
    void actionWhileTypingIsAStepOfItsOwn();
    void sheetCopiedWhileTypingACost();
    void refusedCostLeftByAClickLeavesNoVisitOpen_data();
    void refusedCostLeftByAClickLeavesNoVisitOpen();
};

void TestUndoSteps::stepUndoneAndRedone_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("step");
    // How the menu names the step: {control} stands for the caption the
    // window shows on that control.
    QTest::addColumn<QString>("words");
    QTest::newRow("culture after raised values") << "opt16 p1 p1 p3" << "opt7" << "{Label12}";
    QTest::newRow("profession change") << "opt16 p2" << "opt15" << "{Label15}";
    QTest::newRow("plus to the last point") << "opt25 p1" << "p1" << "+ {Label28}";
    QTest::newRow("plus to the social maximum") << "opt23 p9 p9 p9" << "p9" << "+ {Label36}";
    QTest::newRow("minus to the minimum") << "opt7 opt27" << "m7" << "- {Label34}";
    QTest::newRow("saltimbanque keeps 13") << "opt20 m5" << "m5" << "- {Label32}";
    QTest::newRow("advantage cost") << "qual1=Vision" << "cq1=12" << "{Frame6} 1: {Label68}";
    QTest::newRow("disadvantage cost") << "" << "cd2=-7" << "{Frame7} 2: {Label69}";
    QTest::newRow("cost emptied") << "opt16 cq3=20" << "cq3=" << "{Frame6} 3: {Label68}";
    QTest::newRow("cost to exactly 50") << "cq1=30" << "cq2=20" << "{Frame6} 2: {Label68}";
    QTest::newRow("name emptied with its cost") << "qual1=Vision cq1=10" << "qual1=" << "{Frame6} 1";
    QTest::newRow("name typed") << "opt16" << "def1=Peur_du_noir" << "{Frame7} 1";
}

void TestUndoSteps::stepUndoneAndRedone()
{
    QFETCH(QString, setup);
    QFETCH(QString, step);
    QFETCH(QString, words);
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    playAll(w, setup);
    const std::size_t steps = w.creat()->history().stepCount();
    const QStringList before = windowSheet(w.creat());
    playAll(w, step);
    const QStringList after = windowSheet(w.creat());
    QVERIFY(player.seen.isEmpty());
    QVERIFY(before != after);
    QCOMPARE(w.creat()->history().stepCount(), steps + 1);

    // The item names the step with the captions shown.
    QString named = words;
    static const QRegularExpression braced(QStringLiteral("\\{(\\w+)\\}"));
    for (const QRegularExpressionMatch &m : braced.globalMatch(words))
        named.replace(m.captured(0), caption(w, m.captured(1)));
    QCOMPARE(item(w, "menuannuler")->text(), QStringLiteral("Annuler : ") + named);
    QVERIFY(item(w, "menuannuler")->isEnabled());
    QVERIFY(!item(w, "menuretablir")->isEnabled());

    const QString focus = w.focusName();
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), before);
    QCOMPARE(w.focusName(), focus);
    QCOMPARE(item(w, "menuretablir")->text(), QString::fromUtf8("Rétablir : ") + named);
    QVERIFY(pointsAreRecomputed(w));
    redoKey(w);
    QCOMPARE(windowSheet(w.creat()), after);
    QCOMPARE(w.focusName(), focus);
    QVERIFY(pointsAreRecomputed(w));
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), before);
    otherRedoKey(w);
    QCOMPARE(windowSheet(w.creat()), after);
    // The menu's items do what the keys do.
    item(w, "menuannuler")->trigger();
    QCOMPARE(windowSheet(w.creat()), before);
    item(w, "menuretablir")->trigger();
    QCOMPARE(windowSheet(w.creat()), after);
    // Undo and redo ran no rule: no box, however the budget stands.
    QVERIFY(player.seen.isEmpty());
    QCOMPARE(w.creat()->history().stepCount(), steps + 1);
}

void TestUndoSteps::noStep_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("warning");  // 0: none
    QTest::newRow("plus without points") << "opt25 p1 p1" << "p2" << 51;
    QTest::newRow("plus above 14") << "opt25 p7" << "p7" << 54;
    QTest::newRow("plus above the social maximum") << "opt23 p9 p9 p9 p9" << "p9" << 54;
    QTest::newRow("minus below the minimum") << "opt16" << "m3" << 54;
    QTest::newRow("saltimbanque rule") << "opt20 m5" << "m6" << 55;
    QTest::newRow("profession refused") << "opt2 opt16 p1" << "opt25" << 51;
    QTest::newRow("advantage over the limit") << "cq1=40" << "cq2=11" << 52;
    QTest::newRow("disadvantage over the limit") << "cd1=30 cd2=-20" << "cd3=1" << 53;
    QTest::newRow("cost overdrawing") << "opt25" << "cq1=3" << 51;
    QTest::newRow("selected option again") << "opt16 p1" << "opt16" << 0;
    QTest::newRow("closed option") << "" << "opt26" << 0;
    QTest::newRow("plus without values") << "" << "p4" << 0;
    QTest::newRow("box left as it was") << "qual1=Vision" << "qual1=Vision" << 0;
    QTest::newRow("cost box left as it was") << "cq1=5" << "cq1" << 0;
}

void TestUndoSteps::noStep()
{
    QFETCH(QString, setup);
    QFETCH(QString, action);
    QFETCH(int, warning);
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    playAll(w, setup);
    QVERIFY(player.seen.isEmpty());
    kel::History &history = w.creat()->history();
    const std::size_t steps = history.stepCount();
    const std::optional<kel::History::Action> last = history.nextUndo();
    const QString undoText = item(w, "menuannuler")->text();

    playAll(w, action);
    if (action == QLatin1String("cq1"))
        w.key(Qt::Key_Tab);  // a visit with no key typed
    QCOMPARE(player.seen.size(), warning ? 1 : 0);
    if (warning)
        QCOMPARE(player.seen[0].text, w.catalogue().lit_message(qint16(warning)));
    QCOMPARE(history.stepCount(), steps);
    QVERIFY(history.nextUndo() == last);
    QCOMPARE(item(w, "menuannuler")->text(), undoText);
    QVERIFY(!item(w, "menuretablir")->isEnabled());
}

void TestUndoSteps::randomSequencesUndoneAndRedone_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {7u, 1234u, 99991u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestUndoSteps::randomSequencesUndoneAndRedone()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    kel::History &history = w.creat()->history();
    const QStringList names = {QStringLiteral("Vision"), QString(), QStringLiteral("Peur")};
    const QStringList costs = {QStringLiteral("5"),   QStringLiteral("-3"), QStringLiteral("12"),
                               QStringLiteral("abc"), QString(),            QStringLiteral("40"),
                               QStringLiteral("2.5")};

    // The sheet before and after each step, as the window showed them.
    QList<QStringList> before, after;
    const QStringList start = windowSheet(w.creat());
    for (int i = 0; i < 150; ++i) {
        QString command;
        switch (rng.bounded(5)) {
        case 0:
            command = QStringLiteral("opt%1").arg(rng.bounded(1, 9));
            break;
        case 1:
            command = QStringLiteral("opt%1").arg(rng.bounded(14, 28));
            break;
        case 2:
            command = (rng.bounded(2) ? QStringLiteral("p") : QStringLiteral("m"))
                      + QString::number(rng.bounded(1, 10));
            break;
        case 3: {
            const char *box = rng.bounded(2) ? "qual" : "def";
            command = QStringLiteral("%1%2=%3")
                          .arg(QLatin1String(box))
                          .arg(rng.bounded(1, box[0] == 'q' ? 7 : 6))
                          .arg(names[rng.bounded(names.size())]);
            break;
        }
        default: {
            const char *box = rng.bounded(2) ? "cq" : "cd";
            command = QStringLiteral("%1%2=%3")
                          .arg(QLatin1String(box))
                          .arg(rng.bounded(1, box[1] == 'q' ? 7 : 6))
                          .arg(costs[rng.bounded(costs.size())]);
        }
        }
        const QStringList was = windowSheet(w.creat());
        const std::size_t done = history.doneCount();
        play(w, command);
        QVERIFY2(history.doneCount() <= done + 1, qPrintable(command));
        if (history.doneCount() == done + 1) {
            before << was;
            after << windowSheet(w.creat());
        }
    }
    // Enough of each to mean something: steps, refusals, and a sheet that
    // went through professions.
    QVERIFY(before.size() > 40);
    QVERIFY(player.seen.size() > 3);
    QCOMPARE(history.doneCount(), std::size_t(before.size()));
    QCOMPARE(before.front(), start);

    const qsizetype boxes = player.seen.size();
    for (qsizetype k = before.size() - 1; k >= 0; --k) {
        undoKey(w);
        QVERIFY2(windowSheet(w.creat()) == before[k], qPrintable(QStringLiteral("undo %1").arg(k)));
    }
    QVERIFY(!history.canUndo());
    QVERIFY(!item(w, "menuannuler")->isEnabled());
    for (qsizetype k = 0; k < after.size(); ++k) {
        k % 2 ? redoKey(w) : otherRedoKey(w);
        QVERIFY2(windowSheet(w.creat()) == after[k], qPrintable(QStringLiteral("redo %1").arg(k)));
        QVERIFY(pointsAreRecomputed(w));
    }
    QVERIFY(!history.canRedo());
    QCOMPARE(player.seen.size(), boxes);
}

void TestUndoSteps::newStepDropsWhatCouldBeRedone()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    playAll(w, "opt16 p1 p2");
    undoKey(w);
    undoKey(w);
    QVERIFY(item(w, "menuretablir")->isEnabled());
    play(w, "p4");
    QVERIFY(!item(w, "menuretablir")->isEnabled());
    QCOMPARE(item(w, "menuretablir")->text(), QString::fromUtf8("Rétablir"));
    redoKey(w);
    QCOMPARE(w.text("vc1"), QStringLiteral("8"));
    QCOMPARE(w.text("vc4"), QStringLiteral("9"));
    undoKey(w);
    QCOMPARE(w.text("vc4"), QStringLiteral("8"));
    QCOMPARE(w.option(16)->isChecked(), true);
}

void TestUndoSteps::ctrlZFirstUndoesTheTypingInABox()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    play(w, "opt16");
    w.click(QStringLiteral("qual1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vision"));
    QCOMPARE(w.creat()->sheet().text(kel::Sheet::Field::Qual, 1), QStringLiteral("Vision"));

    // The box takes back its own typing, and the sheet follows the box.
    undoKey(w);
    QCOMPARE(w.text("qual1"), QString());
    QCOMPARE(w.creat()->sheet().text(kel::Sheet::Field::Qual, 1), QString());
    QVERIFY(w.option(16)->isChecked());
    QCOMPARE(w.focusName(), QStringLiteral("qual1"));
    // And takes it again, with either key, while it can.
    redoKey(w);
    QCOMPARE(w.text("qual1"), QStringLiteral("Vision"));
    undoKey(w);
    otherRedoKey(w);
    QCOMPARE(w.text("qual1"), QStringLiteral("Vision"));
    QCOMPARE(w.creat()->sheet().text(kel::Sheet::Field::Qual, 1), QStringLiteral("Vision"));
    QVERIFY(!w.creat()->history().canRedo());
    undoKey(w);
    QCOMPARE(w.text("qual1"), QString());
    // Its typing taken back, the box lets the key go to the sheet's step.
    undoKey(w);
    QVERIFY(!w.option(16)->isChecked());
    QCOMPARE(w.text("vc1"), QString());
    QCOMPARE(w.focusName(), QStringLiteral("qual1"));
    redoKey(w);
    QVERIFY(w.option(16)->isChecked());
    QCOMPARE(w.text("qual1"), QString());

    // Typing, a step of its own once the box is left: back in the box, with
    // no typing of this visit, Ctrl+Z takes the step back.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Peur"));
    w.key(Qt::Key_Tab);
    w.click(QStringLiteral("qual1"));
    undoKey(w);
    QCOMPARE(w.text("qual1"), QString());
    QVERIFY(w.option(16)->isChecked());
    redoKey(w);
    QCOMPARE(w.text("qual1"), QStringLiteral("Peur"));
    QVERIFY(player.seen.isEmpty());
}

void TestUndoSteps::menuItemEndsTheVisitToACostBox()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    play(w, "opt16");
    const QStringList chosen = windowSheet(w.creat());
    w.click(QStringLiteral("cq1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("24"));  // not charged before leaving

    // The item charges the cost as leaving the box would, then takes that
    // step back: the sheet is the one before the visit, the focus still in
    // the box.
    item(w, "menuannuler")->trigger();
    QCOMPARE(windowSheet(w.creat()), chosen);
    QCOMPARE(w.focusName(), QStringLiteral("cq1"));
    QVERIFY(player.seen.isEmpty());
    item(w, "menuretablir")->trigger();
    QCOMPARE(w.text("cq1"), QStringLiteral("5"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("19"));
    QCOMPARE(item(w, "menuannuler")->text(),
             QStringLiteral("Annuler : ") + w.creat()->findChild<QLineEdit *>("cq1")->accessibleName());
}

void TestUndoSteps::menuItemAfterARefusedCostUndoesNothingMore()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    playAll(w, "opt16 cq1=20");
    QVERIFY(player.seen.isEmpty());
    w.click(QStringLiteral("cq2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("35"));
    const std::size_t done = w.creat()->history().doneCount();

    item(w, "menuannuler")->trigger();
    QCOMPARE(player.texts(), QStringList{w.catalogue().lit_message(kel::message::advantagesOverLimit)});
    // The refused slot is emptied, as leaving it empties it, and nothing
    // else is taken back.
    QCOMPARE(w.text("cq2"), QString());
    QCOMPARE(w.text("cq1"), QStringLiteral("20"));
    QVERIFY(w.option(16)->isChecked());
    QCOMPARE(w.creat()->history().doneCount(), done);
    // The player is back in the box, once the window has its activation
    // again.
    QCOMPARE(w.creat()->focusWidget(), w.box(QStringLiteral("cq2")));
    QTRY_COMPARE(w.focusName(), QStringLiteral("cq2"));
    // The next one takes back the accepted cost.
    item(w, "menuannuler")->trigger();
    QCOMPARE(w.text("cq1"), QString());
    QCOMPARE(player.seen.size(), 1);
}

// An option chosen while the focus stays in a box (as code may choose it):
// the typing so far and the choice are two steps.
void TestUndoSteps::actionWhileTypingIsAStepOfItsOwn()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.click(QStringLiteral("qual1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Vision"));
    const QStringList typed = windowSheet(w.creat());
    w.option(16)->click();
    QCOMPARE(w.focusName(), QStringLiteral("qual1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" nocturne"));
    w.key(Qt::Key_Tab);
    QCOMPARE(w.creat()->history().stepCount(), std::size_t(3));
    undoKey(w);
    QCOMPARE(w.text("qual1"), QStringLiteral("Vision"));
    QVERIFY(w.option(16)->isChecked());
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), typed);
    undoKey(w);
    QCOMPARE(w.text("qual1"), QString());
    QVERIFY(!w.creat()->history().canUndo());
}

// The sheet menu checks the cost being typed before the sheet goes out, as
// leaving the box would: that check ends the visit, a step of its own.
void TestUndoSteps::sheetCopiedWhileTypingACost()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    play(w, "opt16");
    const QStringList chosen = windowSheet(w.creat());
    w.click(QStringLiteral("cq2"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
    item(w, "menucopier")->trigger();
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("18"));
    QCOMPARE(w.creat()->history().stepCount(), std::size_t(2));
    QCOMPARE(w.focusName(), QStringLiteral("cq2"));
    // Nothing typed since: leaving the box now adds no step.
    w.key(Qt::Key_Tab);
    QCOMPARE(w.creat()->history().stepCount(), std::size_t(2));
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), chosen);
    QVERIFY(player.seen.isEmpty());
}

// A cost refused as the focus leaves its box: whichever way the focus goes
// on and comes back, the box's visit has ended with the refusal, and later
// steps are recorded as they are, never joined to it.
void TestUndoSteps::refusedCostLeftByAClickLeavesNoVisitOpen_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("click on a button") << "p1";
    QTest::newRow("click on an option") << "opt3";
    QTest::newRow("click on a box") << "qual4";
    QTest::newRow("Tab") << "";
}

void TestUndoSteps::refusedCostLeftByAClickLeavesNoVisitOpen()
{
    QFETCH(QString, leave);
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    play(w, "opt16");
    w.click(QStringLiteral("cq1"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("60"));
    if (leave.isEmpty())
        w.key(Qt::Key_Tab);
    else
        w.click(leave);
    QCOMPARE(player.texts(), QStringList{w.catalogue().lit_message(kel::message::advantagesOverLimit)});
    QCoreApplication::processEvents();
    QCOMPARE(w.creat()->history().stepCount(), std::size_t(1));

    const QStringList before = windowSheet(w.creat());
    play(w, "p2");
    const QStringList after = windowSheet(w.creat());
    play(w, "def5=Peur");
    QCOMPARE(w.creat()->history().stepCount(), std::size_t(3));
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), after);
    undoKey(w);
    QCOMPARE(windowSheet(w.creat()), before);
    QCOMPARE(player.seen.size(), 1);
}

QTEST_MAIN(TestUndoSteps)
#include "test_undo_steps.moc"
