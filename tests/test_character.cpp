// SPDX-License-Identifier: GPL-3.0-or-later
// The character as a thing of its own: a snapshot holds all of its state,
// and restoring one brings back exactly that state, without running a rule
// or showing a warning, whatever happened in between.

#include "rules/character.h"
#include "random_actions.h"
#include "recording_warner.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <vector>

using kel::Character;
using kel::Sheet;
using F = Sheet::Field;
using kel::test::randomAction;

namespace {

// Every text, selection, open option and shared value, read through the
// public accessors rather than the snapshot itself, so a snapshot that
// forgot a part of the state cannot compare equal to itself by accident.
QStringList observed(const Character &c)
{
    QStringList s;
    for (F f : {F::Vc, F::Mod, F::Vf, F::Qual, F::Cq, F::Def, F::Cd, F::PointsDispo})
        s << kel::test::textsOf(c.sheet(), f).join(u'|');
    s << QString::number(c.sheet().culture()) << QString::number(c.sheet().profession());
    QString open;
    for (int n = 1; n <= Sheet::lastProfession; ++n)
        open += c.sheet().isOptionEnabled(n) ? u'1' : u'0';
    s << open;
    const kel::Modcreat &m = c.modcreat();
    s << QString::number(m.cout_race()) << QString::number(m.cout_profession())
      << QString::number(m.total_attributs) << QString::number(m.total_avantages, 'g', 17)
      << QString::number(m.total_desavantages, 'g', 17);
    return s;
}

} // namespace

class TestCharacter : public QObject {
    Q_OBJECT
private slots:
    void restoreBringsBackEveryEarlierState_data();
    void restoreBringsBackEveryEarlierState();
    void restoreRunsNoRuleAndAnnouncesItself();
};

void TestCharacter::restoreBringsBackEveryEarlierState_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 17u, 4242u, 90210u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestCharacter::restoreBringsBackEveryEarlierState()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    kel::test::RecordingWarner warner;
    Character c(warner);
    warner.watch(c.sheet());
    c.modcreat().charge();

    std::vector<Character::Snapshot> snapshots;
    std::vector<QStringList> seen;
    for (int i = 0; i < 200; ++i) {
        snapshots.push_back(c.snapshot());
        seen.push_back(observed(c));
        randomAction(c, rng);
    }
    // The sequence must have gone through refusals and through sheets with
    // values, or it proves little.
    QVERIFY(!warner.warnings.isEmpty());

    const qsizetype warningsBefore = warner.warnings.size();
    for (int i = 0; i < 60; ++i) {
        const auto at = std::size_t(rng.bounded(quint32(snapshots.size())));
        c.restore(snapshots[at]);
        QCOMPARE(observed(c), seen[at]);
        QVERIFY(c.snapshot() == snapshots[at]);
    }
    QCOMPARE(warner.warnings.size(), warningsBefore);
}

void TestCharacter::restoreRunsNoRuleAndAnnouncesItself()
{
    kel::test::RecordingWarner warner;
    Character c(warner);
    warner.watch(c.sheet());
    c.modcreat().charge();
    const Character::Snapshot opening = c.snapshot();

    c.sheet().write(F::Qual, 1, QStringLiteral("Ambidextre"));
    c.sheet().write(F::Cq, 1, QStringLiteral("7"));
    QVERIFY(c.modcreat().verifie_avantage(1).isAccepted());
    QVERIFY(c.modcreat().clique_option(15).isAccepted());
    const Character::Snapshot built = c.snapshot();

    c.restore(opening);
    QSignalSpy texts(&c.sheet(), &Sheet::textChanged);
    QSignalSpy restored(&c.sheet(), &Sheet::restored);
    // An emptied name would empty its cost if the name rule ran: restoring
    // a sheet whose name and cost are both filled must keep the cost.
    c.restore(built);
    QCOMPARE(c.sheet().text(F::Qual, 1), QStringLiteral("Ambidextre"));
    QCOMPARE(c.sheet().text(F::Cq, 1), QStringLiteral("7"));
    QCOMPARE(c.sheet().profession(), 15);
    QCOMPARE(c.modcreat().cout_profession(), built.cout_profession);
    QCOMPARE(texts.size(), 0);
    QCOMPARE(restored.size(), 1);
    // Restoring the state the sheet already has announces nothing.
    c.restore(built);
    QCOMPARE(restored.size(), 1);
    QVERIFY(warner.warnings.isEmpty());
}

QTEST_GUILESS_MAIN(TestCharacter)
#include "test_character.moc"
