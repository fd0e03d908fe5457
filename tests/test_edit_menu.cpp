// SPDX-License-Identifier: GPL-3.0-or-later
// The "Édition" menu in the running program: its title and items in the
// language in effect, each item naming the step it would take back or
// again, greyed when there is none, and so told to a screen reader; a
// language change renews the words and adds no step.

#include "box_answerer.h"
#include "program_fixture.h"

#include "rules/history.h"
#include "texts/message_numbers.h"

#include <QAccessible>
#include <QLineEdit>
#include <QRadioButton>

using namespace kel::test;

namespace {

// What a screen reader is told of a menu item: its name and whether it can
// be used.
struct Told {
    QString name;
    bool disabled = true;
};

Told told(QMenu *menu, int index)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(menu);
    if (!iface || index >= iface->childCount())
        return {QStringLiteral("<no item %1>").arg(index), false};
    QAccessibleInterface *child = iface->child(index);
    return {child->text(QAccessible::Name), bool(child->state().disabled)};
}

} // namespace

class TestEditMenu : public QObject {
    Q_OBJECT
private slots:
    void textsAndStates_data();
    void textsAndStates();
    void ampersandShownAsWritten();
};

void TestEditMenu::textsAndStates_data()
{
    QTest::addColumn<int>("langue");
    QTest::newRow("French") << 1;
    QTest::newRow("English") << 2;
    QTest::newRow("German") << 3;
}

void TestEditMenu::textsAndStates()
{
    QFETCH(int, langue);
    RunningProgram run(RunningProgram::ByHiding, langIniOf(langue));
    QVERIFY(run.ready());
    Creat *creat = run.creat;
    BoxAnswerer player;
    auto *menu = creat->findChild<QMenu *>(QStringLiteral("menuedition"));
    QAction *annuler = item(creat, "menuannuler");
    QAction *retablir = item(creat, "menuretablir");
    QVERIFY(menu && annuler && retablir);
    auto naming = [&run](int n, const QString &words) {
        return run.text(n).replace(QLatin1String("%1"), words);
    };
    auto expect = [&](const QString &undo, bool undoOn, const QString &redo, bool redoOn) {
        QCOMPARE(withoutKeyMark(annuler->text()), undo);
        QCOMPARE(annuler->isEnabled(), undoOn);
        QCOMPARE(withoutKeyMark(retablir->text()), redo);
        QCOMPARE(retablir->isEnabled(), redoOn);
        const Told a = told(menu, 0), r = told(menu, 1);
        QCOMPARE(a.name, undo);
        QCOMPARE(a.disabled, !undoOn);
        QCOMPARE(r.name, redo);
        QCOMPARE(r.disabled, !redoOn);
    };

    QCOMPARE(caption(menu), run.text(kel::message::editMenu));
    expect(run.text(kel::message::undoItem), false, run.text(kel::message::redoItem), false);

    platformClick(creat->option(16));
    expect(naming(kel::message::undoStep, run.text(25)), true, run.text(kel::message::redoItem), false);
    platformClick(creat->findChild<QWidget *>(QStringLiteral("p1")));
    const QString plusCourage = QStringLiteral("+ ") + run.text(kel::message::firstAttributeName);
    expect(naming(kel::message::undoStep, plusCourage), true, run.text(kel::message::redoItem), false);
    QLineEdit *qual2 = box(creat, QStringLiteral("qual2"));
    platformClick(qual2);
    QTest::keyClicks(qual2, QStringLiteral("Vision"));
    QTest::keyClick(qual2, Qt::Key_Tab);
    const QString slot = caption(creat, "Frame6") + QStringLiteral(" 2");
    expect(naming(kel::message::undoStep, slot), true, run.text(kel::message::redoItem), false);

    QTest::keyClick(creat->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    expect(naming(kel::message::undoStep, plusCourage), true, naming(kel::message::redoStep, slot), true);
    QTest::keyClick(creat->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(creat->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    expect(run.text(kel::message::undoItem), false, naming(kel::message::redoStep, run.text(25)), true);
    QTest::keyClick(creat->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    expect(naming(kel::message::undoStep, run.text(25)), true, naming(kel::message::redoStep, plusCourage), true);

    // Another language: the same steps, named in its words.
    const int other = langue % 3 + 1;
    const std::size_t steps = creat->history().stepCount();
    run.program.choisit_langue(other);
    QVERIFY(QTest::qWaitForWindowActive(creat));
    QCOMPARE(creat->history().stepCount(), steps);
    QCOMPARE(caption(menu), run.text(kel::message::editMenu));
    QVERIFY(run.text(kel::message::editMenu) != QString());
    expect(naming(kel::message::undoStep, run.text(25)), true, naming(kel::message::redoStep, QStringLiteral("+ ") + run.text(kel::message::firstAttributeName)),
           true);
    QVERIFY(player.seen.isEmpty());
}

void TestEditMenu::ampersandShownAsWritten()
{
    // A name with an "&" must not turn into a keyboard mnemonic in the item.
    RunningProgram run(RunningProgram::ByHiding);
    QVERIFY(run.ready());
    Creat *creat = run.creat;
    QLineEdit *qual1 = box(creat, QStringLiteral("qual1"));
    // The advantages' frame names the slot.
    creat->takeTexts([&](int n) {
        return n == 6 ? QStringLiteral("Dons & talents") : run.text(n);
    });
    platformClick(qual1);
    QTest::keyClicks(qual1, QStringLiteral("Vision"));
    QTest::keyClick(qual1, Qt::Key_Tab);
    QAction *annuler = item(creat, "menuannuler");
    QCOMPARE(annuler->text(), QStringLiteral("&Annuler : Dons && talents 1"));
    QCOMPARE(told(creat->findChild<QMenu *>(QStringLiteral("menuedition")), 0).name,
             QStringLiteral("Annuler : Dons & talents 1"));
}

QTEST_MAIN(TestEditMenu)
#include "test_edit_menu.moc"
