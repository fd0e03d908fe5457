// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the character's steps: which actions become steps, what
// undo and redo put back, and how a new step, a new history and the kept
// (saved) character go together.

#include "rules/history.h"
#include "rules/savedcharacter.h"
#include "recording_warner.h"

#include <QSignalSpy>
#include <QTest>

using kel::Character;
using kel::History;
using Action = kel::History::Action;
using F = kel::Sheet::Field;

namespace {

// A character as the window makes it, and its history.
struct Fixture {
    kel::test::RecordingWarner warner;
    Character character{warner};
    History history{character};

    Fixture()
    {
        warner.watch(character.sheet());
        character.modcreat().charge();
    }
    kel::Modcreat &rules() { return character.modcreat(); }
    kel::Outcome click(int option)
    {
        return history.perform(Action::option(option), [&] { return rules().clique_option(option); });
    }
    kel::Outcome plus(int row)
    {
        return history.perform(Action::raise(row), [&] { return rules().augmente_attribut(row); });
    }
    kel::Outcome minus(int row)
    {
        return history.perform(Action::lower(row), [&] { return rules().diminue_attribut(row); });
    }
    // A visit to an advantage's cost box: typed, then left.
    kel::Outcome cost(int k, const QString &text)
    {
        const Character::Snapshot before = character.snapshot();
        character.sheet().write(F::Cq, k, text);
        const kel::Outcome outcome = rules().verifie_avantage(k);
        if (outcome.isAccepted())
            history.record(Action::box(F::Cq, k), before);
        return outcome;
    }
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    void whichActionsAreSteps_data();
    void whichActionsAreSteps();
    void undoAndRedoWalkTheSteps();
    void undoShowsNoWarning();
    void newStepDropsTheRedoneSteps();
    void clearStartsANewHistory();
    void cleanFollowsUndoAndRedo();
    void afterARefusalUndoTakesBackTheLastStep();
};

// A case is a setup, then one action of the player; the action makes a step
// exactly when the rule accepts it and the character changes.
void TestHistory::whichActionsAreSteps_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("step");
    QTest::addColumn<int>("warning");
    // o<n>: option n, p<i>/m<i>: "+"/"-" of row i, c<k>=<text>: cost k.
    QTest::newRow("profession") << "" << "o16" << true << 0;
    QTest::newRow("culture after raised values") << "o16 p1 p1" << "o7" << true << 0;
    QTest::newRow("selected option again") << "o16" << "o16" << false << 0;
    QTest::newRow("closed option") << "" << "o26" << false << 0;
    QTest::newRow("plus without values") << "" << "p1" << false << 0;
    QTest::newRow("plus to the last point") << "o25 p1" << "p1" << true << 0;
    QTest::newRow("plus above 14") << "o25 p7" << "p7" << false << 54;
    QTest::newRow("plus without points") << "o25 p1 p1" << "p2" << false << 51;
    QTest::newRow("minus below minimum") << "o16" << "m3" << false << 54;
    QTest::newRow("saltimbanque rule") << "o20 m5" << "m6" << false << 55;
    QTest::newRow("profession refused") << "o2 o16" << "o25" << false << 51;
    QTest::newRow("cost accepted") << "" << "c1=12" << true << 0;
    QTest::newRow("cost unchanged") << "c1=12" << "c1=12" << false << 0;
    QTest::newRow("cost over the limit") << "c1=40" << "c2=11" << false << 52;
    QTest::newRow("cost overdrawing") << "o25" << "c1=3" << false << 51;
}

namespace {

kel::Outcome play(Fixture &f, const QString &command)
{
    const QString arg = command.mid(1);
    switch (command.at(0).unicode()) {
    case 'o': return f.click(arg.toInt());
    case 'p': return f.plus(arg.toInt());
    case 'm': return f.minus(arg.toInt());
    case 'c': {
        const qsizetype eq = arg.indexOf(u'=');
        return f.cost(arg.left(eq).toInt(), arg.mid(eq + 1));
    }
    }
    return kel::Outcome::refused(-1);
}

} // namespace

void TestHistory::whichActionsAreSteps()
{
    QFETCH(QString, setup);
    QFETCH(QString, action);
    QFETCH(bool, step);
    QFETCH(int, warning);
    Fixture f;
    for (const QString &c : setup.split(u' ', Qt::SkipEmptyParts))
        QVERIFY2(play(f, c).isAccepted(), qPrintable(c));
    const std::size_t steps = f.history.stepCount();
    f.warner.clear();
    const Character::Snapshot before = f.character.snapshot();

    QSignalSpy changed(&f.history, &History::changed);
    const kel::Outcome outcome = play(f, action);
    QCOMPARE(outcome.warning(), warning);
    QCOMPARE(f.history.stepCount(), steps + (step ? 1 : 0));
    QCOMPARE(changed.size(), step ? 1 : 0);
    if (!step)
        return;
    const Character::Snapshot after = f.character.snapshot();
    QVERIFY(!(after == before));
    QCOMPARE(f.history.nextUndo()->kind, action.startsWith(u'o')   ? Action::Kind::Option
                                         : action.startsWith(u'p') ? Action::Kind::Raise
                                         : action.startsWith(u'm') ? Action::Kind::Lower
                                                                   : Action::Kind::Box);
    QVERIFY(f.history.undo());
    QVERIFY(f.character.snapshot() == before);
    QVERIFY(f.history.redo());
    QVERIFY(f.character.snapshot() == after);
}

void TestHistory::undoAndRedoWalkTheSteps()
{
    Fixture f;
    std::vector<Character::Snapshot> seen{f.character.snapshot()};
    for (const char *c : {"o6", "o18", "p1", "p2", "m2", "c1=7", "o7", "o26", "p3"}) {
        QVERIFY2(play(f, QString::fromLatin1(c)).isAccepted(), c);
        seen.push_back(f.character.snapshot());
    }
    QCOMPARE(f.history.stepCount(), seen.size() - 1);
    QCOMPARE(*f.history.nextUndo(), Action::raise(3));
    QVERIFY(!f.history.nextRedo());

    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        QVERIFY(f.history.canUndo());
        QVERIFY(f.history.undo());
        QVERIFY2(f.character.snapshot() == seen[i - 1], qPrintable(QString::number(i)));
    }
    QVERIFY(!f.history.canUndo());
    QVERIFY(!f.history.undo());
    QVERIFY(f.character.snapshot() == seen.front());
    QCOMPARE(*f.history.nextRedo(), Action::option(6));

    for (std::size_t i = 1; i < seen.size(); ++i) {
        QVERIFY(f.history.redo());
        QVERIFY2(f.character.snapshot() == seen[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!f.history.canRedo());
    QVERIFY(!f.history.redo());
    QVERIFY(f.character.snapshot() == seen.back());
}

void TestHistory::undoShowsNoWarning()
{
    // A culture that is charged, a profession that uses every point: putting
    // either back through the rules would test the budget; undo does not.
    Fixture f;
    QVERIFY(f.click(7).isAccepted());
    QVERIFY(f.click(26).isAccepted());
    QVERIFY(f.cost(1, QStringLiteral("10")).isAccepted());
    f.warner.clear();
    while (f.history.undo()) {
    }
    while (f.history.redo()) {
    }
    QVERIFY(f.warner.warnings.isEmpty());
    QCOMPARE(f.character.sheet().text(F::PointsDispo), QStringLiteral("0"));
}

void TestHistory::newStepDropsTheRedoneSteps()
{
    Fixture f;
    QVERIFY(f.click(16).isAccepted());
    QVERIFY(f.plus(1).isAccepted());
    QVERIFY(f.plus(2).isAccepted());
    QVERIFY(f.history.undo());
    QVERIFY(f.history.undo());
    QCOMPARE(f.history.stepCount(), std::size_t(3));
    QCOMPARE(f.minus(6).warning(), 54);  // at its minimum: no step
    QVERIFY(f.history.canRedo());
    QVERIFY(f.plus(4).isAccepted());
    QCOMPARE(f.history.stepCount(), std::size_t(2));
    QVERIFY(!f.history.canRedo());
    QCOMPARE(*f.history.nextUndo(), Action::raise(4));
    QVERIFY(f.history.undo());
    QCOMPARE(*f.history.nextUndo(), Action::option(16));
    QCOMPARE(f.character.sheet().text(F::Vc, 1), QStringLiteral("8"));
}

void TestHistory::clearStartsANewHistory()
{
    Fixture f;
    QVERIFY(f.click(16).isAccepted());
    QVERIFY(f.plus(1).isAccepted());
    QVERIFY(f.history.undo());
    const Character::Snapshot now = f.character.snapshot();
    QSignalSpy cleared(&f.history, &History::cleared);
    QSignalSpy changed(&f.history, &History::changed);
    f.history.clear();
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(f.history.stepCount(), std::size_t(0));
    QVERIFY(!f.history.canUndo());
    QVERIFY(!f.history.canRedo());
    // The character stays as it was: a new history changes nothing on it.
    QVERIFY(f.character.snapshot() == now);
    QVERIFY(f.plus(2).isAccepted());
    QVERIFY(f.history.undo());
    QVERIFY(f.character.snapshot() == now);
    QVERIFY(!f.history.canUndo());
}

// Whether the character differs from its file follows undo and redo, as
// the record the question before changes are lost reads.
void TestHistory::cleanFollowsUndoAndRedo()
{
    Fixture f;
    kel::SavedCharacter saved;
    QVERIFY(!saved.differs(f.character));  // no file yet: nothing to lose
    saved.keep(f.character.snapshot());    // opened from a file
    QVERIFY(!saved.differs(f.character));
    QVERIFY(f.click(16).isAccepted());
    QVERIFY(saved.differs(f.character));
    QVERIFY(f.plus(1).isAccepted());
    saved.keep(f.character.snapshot());  // saved here
    QVERIFY(!saved.differs(f.character));
    QVERIFY(f.history.undo());
    QVERIFY(saved.differs(f.character));
    QVERIFY(f.history.redo());
    QVERIFY(!saved.differs(f.character));
    // Saved, then a step back and a different step: the saved sheet can no
    // longer be reached, nor can any number of steps stand for it.
    QVERIFY(f.history.undo());
    QVERIFY(f.plus(2).isAccepted());
    QVERIFY(saved.differs(f.character));
    QVERIFY(f.history.undo());
    QVERIFY(saved.differs(f.character));
    QVERIFY(f.history.undo());
    QVERIFY(saved.differs(f.character));
}

void TestHistory::afterARefusalUndoTakesBackTheLastStep()
{
    // A refused profession drops the profession that was there: no step,
    // so undo takes back the last accepted one, from before it, and redo
    // brings the sheet from before the refusal.
    Fixture f;
    QVERIFY(f.click(2).isAccepted());
    QVERIFY(f.click(16).isAccepted());
    QVERIFY(f.plus(1).isAccepted());
    const Character::Snapshot beforeRefusal = f.character.snapshot();
    QCOMPARE(f.click(25).warning(), 51);
    QCOMPARE(f.character.sheet().profession(), 0);
    QCOMPARE(f.history.stepCount(), std::size_t(3));
    QVERIFY(f.history.undo());
    QCOMPARE(f.character.sheet().profession(), 16);
    QCOMPARE(f.character.sheet().text(F::Vc, 1), QStringLiteral("8"));
    QVERIFY(f.history.redo());
    QVERIFY(f.character.snapshot() == beforeRefusal);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
