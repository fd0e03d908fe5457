// SPDX-License-Identifier: GPL-3.0-or-later
// Advantages and disadvantages: the cost checks and the name rules.

#include "step_checks.h"

#include <QTest>

using namespace kel;
using namespace kel::test;
using F = Sheet::Field;

namespace {

// Drives the rules on a character without a window: a test writes names and costs into the sheet,
// runs the check that belongs to leaving a cost box, then compares the warnings, the slot and the
// points left. Advantages take points and disadvantages give them, and both kinds go through the
// same tests, with the cost field choosing the kind. A refusal is judged twice: by the state
// recorded while the warning was up, and by what remains after the slot is emptied.
F nameOf(F cost)
{
    return cost == F::Cq ? F::Qual : F::Def;
}

// "advantage cost 3", "disadvantage name 5": the row names of the tables.
QString slotName(F field, int k)
{
    // Either box of a slot may be passed, so the same helper labels rows by cost and rows by name.
    const bool advantage = field == F::Qual || field == F::Cq;
    const bool cost = field == F::Cq || field == F::Cd;
    return QStringLiteral("%1 %2 %3")
        .arg(advantage ? QStringLiteral("advantage") : QStringLiteral("disadvantage"),
             cost ? QStringLiteral("cost") : QStringLiteral("name"))
        .arg(k);
}

// Writing to the sheet does not run the cost check, so a test that fills a box directly must call
// this for the cost to be charged or refused.
void leave(RulesCharacter &c, F cost, int k)
{
    if (cost == F::Cq)
        c.rules.verifie_avantage(k);
    else
        c.rules.verifie_desavantage(k);
}

// Guerrier with every point spent, then a disadvantage of 5 dropped by
// emptying its name: the balance is -5.
void overspend(RulesCharacter &c)
{
    // Guerrier leaves 2 points and the disadvantage makes them 7; six raises of attribute 2 and
    // one of attribute 3 then bring the balance to 0. Emptying the name takes back the 5, which is
    // already spent, hence -5.
    c.rules.clique_option(25);
    c.disadvantage(1, QStringLiteral("5"), QStringLiteral("Borgne"));
    for (int i = 0; i < 6; ++i)
        c.rules.augmente_attribut(2);
    c.rules.augmente_attribut(3);
    QCOMPARE(c.points(), QStringLiteral("0"));
    c.sheet.write(F::Def, 1, QString());
    QCOMPARE(c.points(), QStringLiteral("-5"));
}

// Six advantage slots and five disadvantage slots, so each test built on this list gets 11 rows.
QList<std::pair<F, int>> everyCostBox()
{
    QList<std::pair<F, int>> boxes;
    for (int k = 1; k <= 6; ++k)
        boxes.append({F::Cq, k});
    for (int k = 1; k <= 5; ++k)
        boxes.append({F::Cd, k});
    return boxes;
}

} // namespace

class TestCosts : public QObject {
    Q_OBJECT

private slots:
    void limits_data();
    void limits();
    void advantageOverdrawsPoints();
    void negativeBalanceRefusesAnyBox_data();
    void negativeBalanceRefusesAnyBox();
    void refusedDisadvantageLeavesNoPhantomPoints();
    void refusedAdvantageWithoutNameTakesItsPointsBack();
    void emptiedNameTakesItsCost_data();
    void emptiedNameTakesItsCost();
    void namesAreNeverTested();
};

// A fresh character has 110 points. Advantage costs are summed with their signs and refused above
// 50 with warning 52, while disadvantage costs are summed without them and refused with 53.
// Exactly 50 is accepted in both. A refused slot ends up empty, so its earlier cost no longer
// counts either.
void TestCosts::limits_data()
{
    QTest::addColumn<F>("frame");
    // "k:cost" typed into slot k, each followed by leaving the cost box.
    QTest::addColumn<QStringList>("steps");
    // The warning each step shows, 0 for none.
    QTest::addColumn<QList<int>>("warnings");
    QTest::addColumn<QString>("costs");
    QTest::addColumn<QString>("points");

    QTest::newRow("30 and 20 make 50") << F::Cq << QStringList{"1:30", "2:20"}
                                       << QList<int>{0, 0} << "30|20||||" << "60";
    QTest::newRow("then 1 passes 50") << F::Cq << QStringList{"1:30", "2:20", "3:1"}
                                      << QList<int>{0, 0, 52} << "30|20||||" << "60";
    // 30 - 5 + 25 is exactly 50, so the third cost passes and 110 - 50 leaves 60.
    QTest::newRow("-5 makes room for 25") << F::Cq << QStringList{"1:30", "2:-5", "3:25"}
                                          << QList<int>{0, 0, 0} << "30|-5|25|||" << "60";
    QTest::newRow("25 without the -5") << F::Cq << QStringList{"1:30", "2:25"}
                                       << QList<int>{0, 52} << "30|||||" << "80";
    // The 30 already charged is taken back with the refused slot.
    QTest::newRow("30 raised to 60") << F::Cq << QStringList{"1:30", "1:60"}
                                     << QList<int>{0, 52} << "|||||" << "110";
    // Only leading digits count: "abc" is worth 0 and "12abc" is worth 12, so 110 - 12 leaves 98.
    // The typed text itself stays in the box.
    QTest::newRow("not a number counts 0") << F::Cq << QStringList{"1:abc", "2:12abc"}
                                           << QList<int>{0, 0} << "abc|12abc||||" << "98";
    // A 1 followed by 400 zeros is beyond the largest double, about 1.8e308, whereas a 1 followed
    // by 308 zeros still fits. Two of the latter only overflow once added together.
    const QString beyondADouble = u'1' + QString(400, u'0');
    const QString minus1e308 = QStringLiteral("-1") + QString(308, u'0');
    QTest::newRow("too large for a double") << F::Cq << QStringList{"4:" + beyondADouble}
                                            << QList<int>{52} << "|||||" << "110";
    QTest::newRow("negative infinity") << F::Cq << QStringList{"1:-" + beyondADouble}
                                       << QList<int>{52} << "|||||" << "110";
    // The points are written in plain digits, the exact value of the double.
    QTest::newRow("sum overflows")
        << F::Cq << QStringList{"1:" + minus1e308, "2:" + minus1e308} << QList<int>{0, 52}
        << minus1e308 + "|||||"
        << QStringLiteral("100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328978494688899061249669721172515611590283743140088328307009198"
                          "146046031271664502933027185697489699588559043338384466165001178426897626212945177628091195786707458122783970171784415105291802893207873272974885715430223118336");
    // The exponent is not read: each text counts as 1, so 110 - 1 - 1 leaves 108.
    QTest::newRow("1e308 is 1") << F::Cq << QStringList{"1:1e308", "2:1E+308"}
                                << QList<int>{0, 0} << "1e308|1E+308||||" << "108";

    // The minus sign is ignored for disadvantages: 30 and 20 are both added, and 110 + 50 gives
    // 160.
    QTest::newRow("30 and -20 make 50") << F::Cd << QStringList{"1:30", "2:-20"}
                                        << QList<int>{0, 0} << "30|-20|||" << "160";
    QTest::newRow("then 1 passes 50") << F::Cd << QStringList{"1:30", "2:-20", "5:1"}
                                      << QList<int>{0, 0, 53} << "30|-20|||" << "160";
    QTest::newRow("-60 passes 50") << F::Cd << QStringList{"1:-60"} << QList<int>{53}
                                   << "||||" << "110";
    QTest::newRow("disadvantage 30 raised to 60") << F::Cd << QStringList{"2:30", "2:60"}
                                                  << QList<int>{0, 53} << "||||" << "110";
    QTest::newRow("too large disadvantage") << F::Cd << QStringList{"3:" + beyondADouble}
                                            << QList<int>{53} << "||||" << "110";
    QTest::newRow("too large negative disadvantage") << F::Cd << QStringList{"1:-" + beyondADouble}
                                                     << QList<int>{53} << "||||" << "110";
}

void TestCosts::limits()
{
    QFETCH(F, frame);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, warnings);
    QFETCH(QString, costs);
    QFETCH(QString, points);

    RulesCharacter c;
    for (int i = 0; i < steps.size(); ++i) {
        // The number before the colon is the slot, counted from 1; the rest is the cost, kept as
        // text so that signs and odd input reach the rule unchanged.
        const int k = steps[i].section(u':', 0, 0).toInt();
        const QString cost = steps[i].section(u':', 1);
        c.sheet.write(nameOf(frame), k, QStringLiteral("slot %1").arg(k));
        c.sheet.write(frame, k, cost);
        // Warnings pile up over the steps, so each step is judged by how many it adds.
        const qsizetype before = c.warner.warnings.size();
        leave(c, frame, k);
        if (warnings[i] == 0) {
            QCOMPARE(c.warner.warnings.size(), before);
            continue;
        }
        QCOMPARE(c.warner.warnings.size(), before + 1);
        QCOMPARE(c.warner.warnings.last().number, warnings[i]);
        // The box is shown over the refused cost; then the slot is emptied.
        const QStringList &shownCosts =
            frame == F::Cq ? c.warner.warnings.last().cq : c.warner.warnings.last().cd;
        QCOMPARE(shownCosts[k - 1], cost);
        QCOMPARE(c.sheet.text(nameOf(frame), k), QString());
        QCOMPARE(c.sheet.text(frame, k), QString());
    }
    // Empty slots are joined too: six advantages always give five bars and five disadvantages give
    // four.
    QCOMPARE(textsOf(c.sheet, frame).join(u'|'), costs);
    QCOMPARE(c.points(), points);
    // The balance kept during the steps must agree with a fresh count, or a refusal has left a
    // stale amount behind.
    QCOMPARE(c.recomputedPoints(), points);
}

void TestCosts::advantageOverdrawsPoints()
{
    RulesCharacter c;
    c.rules.clique_option(25);             // Guerrier: 2 points left
    c.advantage(2, QStringLiteral("3"), QStringLiteral("Chanceux"));

    QCOMPARE(c.warner.numbers(), QList<int>{51});
    const RecordedWarning &shown = c.warner.warnings.first();
    // The cost is charged before the balance is tested: 2 - 3 shows -1 under the warning, and
    // emptying the slot brings back 2.
    QCOMPARE(shown.points, QStringLiteral("-1"));
    QCOMPARE(shown.cq[1], QStringLiteral("3"));
    QCOMPARE(shown.qual[1], QStringLiteral("Chanceux"));
    QCOMPARE(c.sheet.text(F::Qual, 2), QString());
    QCOMPARE(c.sheet.text(F::Cq, 2), QString());
    QCOMPARE(c.points(), QStringLiteral("2"));
    QCOMPARE(c.sheet.profession(), 25);
}

void TestCosts::negativeBalanceRefusesAnyBox_data()
{
    QTest::addColumn<F>("frame");
    QTest::addColumn<int>("slot");
    for (const auto &[frame, k] : everyCostBox())
        QTest::addRow("%s", qPrintable(slotName(frame, k))) << frame << k;
}

void TestCosts::negativeBalanceRefusesAnyBox()
{
    QFETCH(F, frame);
    QFETCH(int, slot);
    RulesCharacter c;
    overspend(c);
    // A failed QCOMPARE inside overspend() returns only from that helper, so the test has to stop
    // here itself.
    if (QTest::currentTestFailed())
        return;
    c.warner.clear();
    // A name with no cost: leaving the empty cost box still runs the check.
    c.sheet.write(nameOf(frame), slot, QStringLiteral("sans coût"));
    leave(c, frame, slot);

    QCOMPARE(c.warner.numbers(), QList<int>{51});
    QCOMPARE(c.sheet.text(nameOf(frame), slot), QString());
    // The refused slot had no cost to give back, so the balance is still negative afterwards.
    QCOMPARE(c.points(), QStringLiteral("-5"));
    QCOMPARE(c.sheet.profession(), 25);
}

void TestCosts::refusedDisadvantageLeavesNoPhantomPoints()
{
    // Without a name, so that no name rule recomputes on the check's behalf.
    RulesCharacter c;
    c.rules.clique_option(25);
    c.disadvantage(1, QStringLiteral("30"), QString());
    QCOMPARE(c.points(), QStringLiteral("32"));
    c.disadvantage(1, QStringLiteral("60"), QString());
    QCOMPARE(c.warner.numbers(), QList<int>{53});
    // The limit is tested before the new cost is charged: the warning still shows 2 + 30, not 2 +
    // 60. Emptying the slot must then take back the old 30 as well.
    QCOMPARE(c.warner.warnings.first().points, QStringLiteral("32"));
    QCOMPARE(c.points(), QStringLiteral("2"));

    c.rules.augmente_attribut(2);
    c.rules.augmente_attribut(2);
    // Two raises have used the 2 real points. Were the 30 still counted, this third raise would go
    // through.
    KEL_EXPECT_REFUSED(c, c.rules.augmente_attribut(2), 51);
    QCOMPARE(c.sheet.text(F::Vc, 2), QStringLiteral("10"));
}

void TestCosts::refusedAdvantageWithoutNameTakesItsPointsBack()
{
    RulesCharacter c;
    c.advantage(3, QStringLiteral("30"), QString());
    QCOMPARE(c.points(), QStringLiteral("80"));
    c.advantage(3, QStringLiteral("60"), QString());
    QCOMPARE(c.warner.numbers(), QList<int>{52});
    // The 60 has not been charged while the warning is up: the balance is still 110 - 30. It
    // returns to 110 once the slot is empty.
    QCOMPARE(c.warner.warnings.first().points, QStringLiteral("80"));
    QCOMPARE(c.sheet.text(F::Cq, 3), QString());
    QCOMPARE(c.points(), QStringLiteral("110"));
}

void TestCosts::emptiedNameTakesItsCost_data()
{
    QTest::addColumn<F>("frame");
    QTest::addColumn<int>("slot");
    for (const auto &[frame, k] : everyCostBox())
        QTest::addRow("%s", qPrintable(slotName(nameOf(frame), k))) << frame << k;
}

void TestCosts::emptiedNameTakesItsCost()
{
    QFETCH(F, frame);
    QFETCH(int, slot);
    RulesCharacter c;
    c.rules.clique_option(14);
    // A second slot of the same kind is filled to show that only the cost beside the emptied name
    // goes.
    const int other = slot == 1 ? 2 : 1;
    for (int k : {slot, other}) {
        c.sheet.write(nameOf(frame), k, QStringLiteral("nom"));
        c.sheet.write(frame, k, QStringLiteral("4"));
        leave(c, frame, k);
    }
    // Option 14 leaves 32 points, so two costs of 4 make 24 for advantages and 40 for
    // disadvantages.
    const QString charged = frame == F::Cq ? QStringLiteral("24") : QStringLiteral("40");
    QCOMPARE(c.points(), charged);

    c.sheet.write(nameOf(frame), slot, QString());
    QCOMPARE(c.sheet.text(frame, slot), QString());
    QCOMPARE(c.sheet.text(frame, other), QStringLiteral("4"));
    // One cost of 4 remains: 32 - 4 is 28 and 32 + 4 is 36. The points follow the emptied name at
    // once, without leave() being called.
    QCOMPARE(c.points(), frame == F::Cq ? QStringLiteral("28") : QStringLiteral("36"));
    QCOMPARE(c.recomputedPoints(), c.points());
    QVERIFY(c.warner.warnings.isEmpty());
}

void TestCosts::namesAreNeverTested()
{
    RulesCharacter c;
    // A cost without a name is charged like any other.
    c.sheet.write(F::Cq, 1, QStringLiteral("10"));
    c.rules.verifie_avantage(1);
    QCOMPARE(c.points(), QStringLiteral("100"));
    // Typing runs no check and recomputes nothing; renaming keeps the cost.
    c.sheet.write(F::Qual, 2, QStringLiteral("Vue perçante"));
    // Far above the limit of 50, so a check run by typing would show a warning and empty the slot.
    c.sheet.write(F::Cq, 2, QStringLiteral("999"));
    c.sheet.write(F::Qual, 2, QStringLiteral("Vue d'aigle"));
    QCOMPARE(c.sheet.text(F::Cq, 2), QStringLiteral("999"));
    QCOMPARE(c.points(), QStringLiteral("100"));
    // A name whose cost is already empty: emptying it changes nothing more.
    c.sheet.write(F::Def, 3, QStringLiteral("Distrait"));
    // The whole state is compared, so a change anywhere outside the name box would show.
    const QStringList before = c.state();
    c.sheet.write(F::Def, 3, QString());
    QStringList after = c.state();
    QCOMPARE(after.size(), before.size());
    after[5] = before[5];  // only the name box itself
    QCOMPARE(after, before);
    QVERIFY(c.warner.warnings.isEmpty());
}

QTEST_GUILESS_MAIN(TestCosts)
#include "test_costs.moc"
