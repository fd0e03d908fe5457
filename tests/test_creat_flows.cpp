// SPDX-License-Identifier: GPL-3.0-or-later
// Whole player actions on the real main window: a click on an option or a
// step button runs its rule, every write of the rule shows at once, and a
// refusal reaches the window's warner with its number. Where the box itself
// matters (what it shows, what it leaves behind) the real box is up.

#include "box_answerer.h"
#include "creat_window.h"
#include "texts/message_numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using kel::test::BoxAnswerer;
using Window = kel::test::CreatWindow;
using Field = kel::Sheet::Field;

namespace {

QStringList texts(const Window &w, const char *prefix, int rows)
{
    QStringList t;
    for (int i = 1; i <= rows; ++i)
        t << w.text(QLatin1String(prefix) + QString::number(i));
    return t;
}

const QStringList explorateur{"11", "12", "12", "8", "8", "8", "8", "8", "7"};
const QStringList nine(9, QString());

} // namespace

class TestCreatFlows : public QObject {
    Q_OBJECT
private slots:
    void cultureWritesModifiersAndOpensRestrictedProfessions();
    void refusedCultureIsUndone();
    void professionFillsValues();
    void keyboardChoosesOptions();
    void refusedProfessionShowsItsValuesUnderTheBox();
    void stepButtons();
    void refusedStepChangesNothing();
    void warningBox();
    void nameRuleShowsAtOnce();
    void typingInTheMiddleKeepsTheCursor();
    void codeDeselectsWithoutAClick();
    void restoreShowsAtOnce_data();
    void restoreShowsAtOnce();
};

void TestCreatFlows::cultureWritesModifiersAndOpensRestrictedProfessions()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    w.click(QStringLiteral("opt15"));
    QCOMPARE(texts(w, "vc", 9), explorateur);

    w.click(QStringLiteral("opt7"));
    QVERIFY(w.option(7)->isChecked());
    QVERIFY(!w.option(1)->isChecked());
    QVERIFY(!w.option(15)->isChecked());
    QCOMPARE(texts(w, "vc", 9), nine);
    QCOMPARE(texts(w, "vf", 9), nine);
    QCOMPARE(texts(w, "mod", 9),
             (QStringList{"", "-1", "+1", "", "", "+2", "", "-2", ""}));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("85"));
    for (const char *name : {"opt26", "opt27", "Label26", "Label27"})
        QVERIFY2(w.get(QLatin1String(name))->isEnabled(), name);

    // Ménestrel can now be chosen; the final values show chosen plus modifier.
    w.click(QStringLiteral("opt26"));
    QVERIFY(w.option(26)->isChecked());
    QCOMPARE(w.creat()->sheet().profession(), 26);
    QVERIFY(!w.text("vc1").isEmpty());
    QCOMPARE(w.text("vf8"), QString::number(w.text("vc8").toInt() - 2));

    // Another culture closes them again and drops the profession.
    w.click(QStringLiteral("opt8"));
    QVERIFY(!w.option(26)->isChecked());
    for (const char *name : {"opt26", "opt27", "Label26", "Label27"})
        QVERIFY2(!w.get(QLatin1String(name))->isEnabled(), name);
    QCOMPARE(texts(w, "mod", 9),
             (QStringList{"", "", "", "", "+1", "-1", "+2", "+2", ""}));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("90"));
    QVERIFY(w.warnings()->warnings.isEmpty());
}

void TestCreatFlows::refusedCultureIsUndone()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    // A sheet whose advantages already use more than a culture leaves.
    w.creat()->sheet().write(Field::Cq, 1, QStringLiteral("100"));
    QString pointsUnderBox;
    bool selectedUnderBox = false;
    w.warnings()->whileUp = [&] {
        pointsUnderBox = w.text("pointsdispo");
        selectedUnderBox = w.option(7)->isChecked();
    };
    w.click(QStringLiteral("opt7"));
    QCOMPARE(w.warnings()->numbers(), QList<int>{51});
    QCOMPARE(pointsUnderBox, QStringLiteral("-15"));
    QVERIFY(selectedUnderBox);
    for (int n = 1; n <= 8; ++n)
        QVERIFY2(!w.option(n)->isChecked(), qPrintable(QString::number(n)));
    QCOMPARE(w.creat()->sheet().culture(), 0);
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("10"));
    QCOMPARE(texts(w, "mod", 9), nine);

    // With no culture selected a click on one selects it again.
    w.click(QStringLiteral("opt3"));
    QVERIFY(w.option(3)->isChecked());
    QCOMPARE(w.creat()->sheet().culture(), 3);
}

void TestCreatFlows::professionFillsValues()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    w.click(QStringLiteral("opt6"));  // Courage, Constitution and Force +1
    w.click(QStringLiteral("opt15"));
    QVERIFY(w.option(15)->isChecked());
    QCOMPARE(texts(w, "vc", 9), explorateur);
    QCOMPARE(texts(w, "vf", 9),
             (QStringList{"12", "12", "12", "8", "8", "8", "9", "9", "7"}));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("8"));  // 110 - 10 - 10 - 82
    QVERIFY(w.warnings()->warnings.isEmpty());
}

void TestCreatFlows::keyboardChoosesOptions()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    QCOMPARE(w.focusName(), QStringLiteral("opt1"));
    // The arrow keys select within the group and run the choice.
    w.key(Qt::Key_Down);
    QCOMPARE(w.focusName(), QStringLiteral("opt2"));
    QVERIFY(w.option(2)->isChecked());
    QCOMPARE(w.creat()->sheet().culture(), 2);
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("105"));
    // Space selects the profession group's stop.
    w.key(Qt::Key_Tab);
    QCOMPARE(w.focusName(), QStringLiteral("opt14"));
    QVERIFY(!w.option(14)->isChecked());
    w.key(Qt::Key_Space);
    QVERIFY(w.option(14)->isChecked());
    QCOMPARE(w.creat()->sheet().profession(), 14);
    QCOMPARE(w.text("vc1"), QStringLiteral("12"));
    QVERIFY(w.warnings()->warnings.isEmpty());
}

void TestCreatFlows::refusedProfessionShowsItsValuesUnderTheBox()
{
    Window w;
    QVERIFY(w.ready());
    w.click(QStringLiteral("opt7"));  // 85 left
    w.type(QStringLiteral("cq1"), QStringLiteral("30"));
    QStringList valuesUnderBox, finalsUnderBox;
    QString pointsUnderBox;
    bool selectedUnderBox = false;
    BoxAnswerer player([&] {
        valuesUnderBox = texts(w, "vc", 9);
        finalsUnderBox = texts(w, "vf", 9);
        pointsUnderBox = w.text("pointsdispo");
        selectedUnderBox = w.option(15)->isChecked();
    });
    // The click leaves the cost box first: 30 is charged (55 left), then
    // Explorateur's 10 + 82 points are too many.
    w.click(QStringLiteral("opt15"));
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::notEnoughPoints));
    QCOMPARE(valuesUnderBox, explorateur);
    QCOMPARE(finalsUnderBox,
             (QStringList{"11", "11", "13", "8", "8", "10", "8", "6", "7"}));
    QCOMPARE(pointsUnderBox, QStringLiteral("-37"));
    QVERIFY(selectedUnderBox);

    QCOMPARE(texts(w, "vc", 9), nine);
    QCOMPARE(texts(w, "vf", 9), nine);
    QVERIFY(!w.option(15)->isChecked());
    QCOMPARE(w.creat()->sheet().profession(), 0);
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("55"));
    QVERIFY(w.option(7)->isChecked());
    QCOMPARE(w.text("cq1"), QStringLiteral("30"));
}

void TestCreatFlows::stepButtons()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    // Before a profession the buttons do nothing at all.
    w.click(QStringLiteral("p1"));
    w.click(QStringLiteral("m1"));
    QCOMPARE(w.text("vc1"), QString());
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("110"));

    w.click(QStringLiteral("opt5"));  // Courage +1, 5 points
    w.click(QStringLiteral("opt15"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("13"));
    w.click(QStringLiteral("p1"));
    QCOMPARE(w.text("vc1"), QStringLiteral("12"));
    QCOMPARE(w.text("vf1"), QStringLiteral("13"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("12"));
    w.click(QStringLiteral("p9"));
    QCOMPARE(w.text("vc9"), QStringLiteral("8"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("11"));
    w.click(QStringLiteral("m1"));
    QCOMPARE(w.text("vc1"), QStringLiteral("11"));
    QCOMPARE(w.text("vf1"), QStringLiteral("12"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("12"));
    QVERIFY(w.warnings()->warnings.isEmpty());
}

void TestCreatFlows::refusedStepChangesNothing()
{
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    w.click(QStringLiteral("opt15"));
    w.click(QStringLiteral("m1"));  // Courage starts at its minimum
    QCOMPARE(player.seen.size(), 1);
    QCOMPARE(player.seen[0].text, w.catalogue().lit_message(kel::message::valueOutOfRange));
    QCOMPARE(texts(w, "vc", 9), explorateur);
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("18"));
    QVERIFY(!w.get<QPushButton>("m1")->isDown());
}

void TestCreatFlows::warningBox()
{
    Window w;
    QVERIFY(w.ready());
    bool focusLeftTheWindow = false;
    BoxAnswerer player([&] {
        // The box takes the focus as it becomes active, which a busy platform
        // may report a moment after the box is shown.
        focusLeftTheWindow = QTest::qWaitFor([&] {
            QWidget *f = QApplication::focusWidget();
            return f && f->window() != w.creat();
        }, 2000);
    });
    w.click(QStringLiteral("opt15"));
    w.click(QStringLiteral("m2"));
    QCOMPARE(player.seen.size(), 1);
    const kel::test::SeenBox &box = player.seen[0];
    QCOMPARE(box.text, w.catalogue().lit_message(kel::message::valueOutOfRange));
    QVERIFY(!box.text.startsWith(QLatin1String("Mess")));  // the real catalogue text
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QString());
    // Given an empty title the toolkit would hand the window system the
    // application's name, and the title bar would show it: it must get a
    // title that shows nothing.
    QVERIFY(!box.windowSystemTitle.isEmpty());
    QCOMPARE(box.windowSystemTitle.trimmed(), QString());
    QCOMPARE(box.buttons, 1);
    QCOMPARE(box.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.parent, w.creat());
    QVERIFY(box.modal);
    QVERIFY(focusLeftTheWindow);
    // Once it is closed the player is back in the main window.
    QTRY_VERIFY(w.creat()->isActiveWindow());
    QTRY_COMPARE(w.focusName(), QStringLiteral("m2"));
    // The main window is still one window of the window system: had the box
    // turned its children into native windows, the clicks on them would
    // reach those instead of the main window.
    QStringList native;
    for (QWidget *child : w.creat()->findChildren<QWidget *>())
        if (child->internalWinId() || child->testAttribute(Qt::WA_NativeWindow))
            native << child->objectName() + u'/' + QLatin1String(child->metaObject()->className());
    QCOMPARE(native, QStringList());
}

void TestCreatFlows::nameRuleShowsAtOnce()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    w.type(QStringLiteral("qual2"), QStringLiteral("Vue"));
    w.type(QStringLiteral("cq2"), QStringLiteral("7"));
    QCOMPARE(w.creat()->sheet().text(Field::Qual, 2), QStringLiteral("Vue"));
    QCOMPARE(w.creat()->sheet().text(Field::Cq, 2), QStringLiteral("7"));
    w.click(QStringLiteral("qual2"));
    QCOMPARE(w.text("pointsdispo"), QStringLiteral("103"));  // leaving cq2 charged it
    w.box(QStringLiteral("qual2"))->selectAll();
    w.key(Qt::Key_Backspace);
    QCOMPARE(w.text("qual2"), QString());
    QCOMPARE(w.text("cq2"), QString());
    QCOMPARE(w.creat()->sheet().text(Field::Cq, 2), QString());
    QVERIFY(w.warnings()->warnings.isEmpty());
}

void TestCreatFlows::typingInTheMiddleKeepsTheCursor()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    for (const char *name : {"qual1", "cd4"}) {
        w.type(QLatin1String(name), QStringLiteral("ac"));
        w.key(Qt::Key_Left);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("bd"));
        // The model's echo of each keystroke must not move the cursor.
        QCOMPARE(w.text(QLatin1String(name)), QStringLiteral("abdc"));
    }
    QCOMPARE(w.creat()->sheet().text(Field::Qual, 1), QStringLiteral("abdc"));
    QCOMPARE(w.creat()->sheet().text(Field::Cd, 4), QStringLiteral("abdc"));
}

void TestCreatFlows::codeDeselectsWithoutAClick()
{
    Window w(Window::Recorded);
    QVERIFY(w.ready());
    w.click(QStringLiteral("opt20"));
    int clicks = 0;
    connect(w.option(20), &QAbstractButton::clicked, this, [&] { ++clicks; });
    connect(w.option(1), &QAbstractButton::clicked, this, [&] { ++clicks; });
    w.creat()->modcreat().annule_race();
    QVERIFY(!w.option(20)->isChecked());
    QVERIFY(!w.option(1)->isChecked());
    QCOMPARE(clicks, 0);
    QCOMPARE(w.creat()->sheet().culture(), 0);
    QCOMPARE(w.creat()->sheet().profession(), 0);
}

// What every control of the window shows: each text box and label of the
// sheet, and each option with whether it is checked and open (the option's
// own label with it).
QStringList shown(const Window &w)
{
    QStringList s;
    for (Field f : {Field::Vc, Field::Mod, Field::Vf, Field::Qual, Field::Cq, Field::Def,
                    Field::Cd, Field::PointsDispo})
        for (int row = 1; row <= kel::Sheet::rows(f); ++row) {
            QWidget *c = w.creat()->control(f, row);
            if (auto *box = qobject_cast<QLineEdit *>(c))
                s << box->text();
            else if (auto *label = qobject_cast<QLabel *>(c))
                s << label->text();
            else
                s << QStringLiteral("<no control>");
        }
    for (int n = 1; n <= kel::Sheet::lastProfession; ++n)
        if (QRadioButton *b = w.creat()->option(n))
            s << QStringLiteral("opt%1 %2 %3").arg(n).arg(b->isChecked()).arg(b->isEnabled());
    // Label14 … Label27 name the professions and open and close with them.
    for (int n = kel::Sheet::firstProfession; n <= kel::Sheet::lastProfession; ++n)
        s << QStringLiteral("Label%1 %2").arg(n).arg(
                 w.get<QLabel>(QStringLiteral("Label%1").arg(n))->isEnabled());
    return s;
}

// A restore shows the restored character on every control at once, before
// any event is handled, and shows no box: back to a full character from a
// later one, and back to the fresh sheet.
void TestCreatFlows::restoreShowsAtOnce_data()
{
    QTest::addColumn<bool>("fresh");
    QTest::newRow("an earlier character") << false;
    QTest::newRow("the fresh sheet") << true;
}

void TestCreatFlows::restoreShowsAtOnce()
{
    QFETCH(bool, fresh);
    Window w;
    QVERIFY(w.ready());
    BoxAnswerer player;
    const QStringList freshShown = shown(w);
    const kel::Character::Snapshot freshState = w.character().snapshot();

    // A character of its own: a culture with modifiers that opens the
    // restricted professions, a profession, a step, an advantage and a
    // disadvantage.
    w.click(QStringLiteral("opt7"));
    w.click(QStringLiteral("opt14"));
    w.click(QStringLiteral("p2"));
    w.type(QStringLiteral("qual1"), QStringLiteral("Ouie"));
    w.type(QStringLiteral("cq1"), QStringLiteral("5"));
    w.type(QStringLiteral("def2"), QStringLiteral("Peur"));
    w.type(QStringLiteral("cd2"), QStringLiteral("-4"));
    w.key(Qt::Key_Tab);
    QVERIFY2(player.seen.isEmpty(), qPrintable(player.seen.value(0).text));
    const QStringList earlierShown = shown(w);
    const kel::Character::Snapshot earlier = w.character().snapshot();

    // Then another: every kind of control changes, and the restricted
    // professions close.
    w.click(QStringLiteral("opt2"));
    w.click(QStringLiteral("opt18"));
    w.type(QStringLiteral("qual1"), QStringLiteral("x"));
    w.type(QStringLiteral("qual3"), QStringLiteral("Vue"));
    w.type(QStringLiteral("cq3"), QStringLiteral("2"));
    w.key(Qt::Key_Tab);
    const qsizetype boxesBefore = player.seen.size();
    QVERIFY(shown(w) != earlierShown);

    w.character().restore(fresh ? freshState : earlier);
    // No event has been handled yet: what shows is what the restore put.
    QCOMPARE(shown(w), fresh ? freshShown : earlierShown);
    QCOMPARE(w.character().snapshot(), fresh ? freshState : earlier);
    QCOMPARE(player.seen.size(), boxesBefore);
}

QTEST_MAIN(TestCreatFlows)
#include "test_creat_flows.moc"
