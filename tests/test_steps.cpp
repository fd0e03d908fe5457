// SPDX-License-Identifier: GPL-3.0-or-later
// The "-" and "+" steps of the nine attribute rows.

#include "step_checks.h"

#include <QTest>

#include <functional>

using namespace kel;
using namespace kel::test;
using F = Sheet::Field;

namespace {

// Drives the one-point steps through RulesCharacter, which brings together a sheet, the rules and
// a warner that records the warnings shown. A step goes through diminue_attribut or
// augmente_attribut with a row from 1 to 9, and the tests then read back the row's texts, the
// points left and the recorded numbers. A refused step must leave the sheet as it was and add one
// number: 54 at a bound, 51 without a point, 55 for the Saltimbanque's pair of rows. The table of
// professions feeds the bounds test, and a second table further down compares the returned Outcome
// with the warning shown. Each test builds its own character, and a profession has to be clicked
// before a step has any effect.
struct Requirements {
    const char *name;
    // The number given to clique_option. 26 and 27 take effect only once option 7 has been
    // clicked, so the tests click 7 first.
    int option;
    // Indexed by row - 1: rows count from 1, so minimum[8] belongs to row 9, the social status.
    int minimum[9];
    // Upper bound of row 9 only; rows 1 to 8 stop at 14 whatever the profession.
    int highestSocial;
};

// The lowest allowed values of Courage … Niveau social and the highest
// social status of each profession, as the rules of the game give them.
const Requirements requirements[] = {
    {"Cambrioleur", 14, {12, 8, 8, 8, 13, 12, 8, 8, 1}, 7},
    {"Explorateur", 15, {11, 12, 12, 8, 8, 8, 8, 8, 7}, 12},
    {"Chasseur", 16, {8, 8, 12, 8, 8, 12, 11, 8, 1}, 7},
    {"Magicien", 17, {11, 13, 8, 12, 8, 8, 8, 8, 7}, 12},
    {"Mercenaire", 18, {12, 8, 8, 8, 8, 12, 13, 11, 1}, 7},
    {"Messager", 19, {12, 8, 8, 8, 8, 11, 8, 8, 5}, 8},
    {"Saltimbanque", 20, {11, 8, 8, 12, 8, 8, 8, 8, 1}, 7},
    {"Medecin", 21, {8, 8, 12, 11, 13, 8, 8, 8, 1}, 7},
    {"Pirate", 22, {12, 8, 8, 8, 8, 13, 8, 11, 1}, 7},
    {"Rôdeur", 23, {8, 8, 12, 12, 12, 8, 8, 8, 1}, 5},
    {"Eclaireur", 24, {12, 8, 12, 8, 8, 8, 12, 8, 1}, 7},
    {"Guerrier", 25, {12, 8, 8, 8, 8, 12, 13, 12, 7}, 12},
    {"Ménestrel", 26, {8, 8, 13, 13, 8, 8, 8, 8, 1}, 10},
    {"Garde", 27, {8, 8, 8, 8, 8, 13, 12, 8, 1}, 10},
};

// Reads the chosen value back from the sheet's text. toInt gives 0 for an empty or non-numeric
// text, so a row without a value reads as 0.
int value(const RulesCharacter &c, int row)
{
    return c.sheet.text(F::Vc, row).toInt();
}

// The balance as a number. It can be negative, as when a disadvantage is dropped after its points
// were spent.
int points(const RulesCharacter &c)
{
    return c.points().toInt();
}

} // namespace

class TestSteps : public QObject {
    Q_OBJECT

private slots:
    void withoutProfessionNothingHappens();
    void boundsOfEveryRow_data();
    void boundsOfEveryRow();
    void workedExample();
    void boundTestedBeforePoints();
    void lastPointAndNegativeBalance();
    void saltimbanqueFromThirteenAndThirteen();
    void saltimbanqueFromFourteenAndTwelve();
    void minimumTestedBeforeSaltimbanque();
    void otherProfessionsOnlyTestTheMinimum();
    void gardeConstitution();

    void everyRuleSaysWhatItDid_data();
    void everyRuleSaysWhatItDid();
};

// A culture alone gives the rows no values to step, so the eighteen calls must change nothing and
// show no box.
void TestSteps::withoutProfessionNothingHappens()
{
    RulesCharacter c;
    c.advantage(1, QStringLiteral("7"));
    c.rules.clique_option(7);
    const QStringList before = c.state();
    // Forgets whatever the setup may have recorded, so that the last check concerns the steps
    // alone.
    c.warner.clear();
    for (int row = 1; row <= 9; ++row) {
        c.rules.diminue_attribut(row);
        c.rules.augmente_attribut(row);
    }
    QCOMPARE(c.state(), before);
    QVERIFY(c.warner.warnings.isEmpty());
}

// One case per profession and row, 14 × 9 = 126 in all. The Pirate's row 9, for instance, runs
// from 1 to 7 and his row 6 from 13 to 14.
void TestSteps::boundsOfEveryRow_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    for (const Requirements &r : requirements) {
        for (int row = 1; row <= 9; ++row) {
            QTest::addRow("%s row %d", r.name, row)
                << r.option << row << r.minimum[row - 1] << (row == 9 ? r.highestSocial : 14);
        }
    }
}

// Walks one row down until a step is refused, then up until a step is refused, and compares the
// two stopping values with the table. Starting with the way down means the start value need not be
// known: the Saltimbanque's row 5 starts at 13, though its minimum is 8.
void TestSteps::boundsOfEveryRow()
{
    QFETCH(int, option);
    QFETCH(int, row);
    QFETCH(int, minimum);
    QFETCH(int, maximum);

    RulesCharacter c;
    // 50 is also as far as the disadvantages may go: -51 draws warning 53. The longest climb, from
    // 1 to 10 in row 9, takes 9 points.
    c.disadvantage(1, QStringLiteral("-50"));  // points enough for every raise
    if (option >= 26)
        c.rules.clique_option(7);
    c.rules.clique_option(option);
    QVERIFY(c.warner.warnings.isEmpty());

    // Down to the minimum, one point back per step, then refused.
    for (int guard = 0; guard < 20; ++guard) {
        const int was = value(c, row), had = points(c);
        const QStringList before = c.state();
        c.rules.diminue_attribut(row);
        if (!c.warner.warnings.isEmpty()) {
            // The whole list is compared, so a second box for the same step would fail too.
            QCOMPARE(c.warner.numbers(), QList<int>{54});
            QCOMPARE(c.state(), before);
            break;
        }
        QCOMPARE(value(c, row), was - 1);
        QCOMPARE(points(c), had + 1);
    }
    QCOMPARE(value(c, row), minimum);

    // Up to the maximum, one point per step, then refused.
    c.warner.clear();
    for (int guard = 0; guard < 20; ++guard) {
        const int was = value(c, row), had = points(c);
        const QStringList before = c.state();
        c.rules.augmente_attribut(row);
        if (!c.warner.warnings.isEmpty()) {
            QCOMPARE(c.warner.numbers(), QList<int>{54});
            QCOMPARE(c.state(), before);
            break;
        }
        QCOMPARE(value(c, row), was + 1);
        QCOMPARE(points(c), had - 1);
        // The final value must follow in the same step: chosen value plus modifier, so 12 raised
        // to 13 with "+1" gives 14. An empty modifier counts as 0.
        QCOMPARE(c.sheet.text(F::Vf, row),
                 QString::number(was + 1 + c.sheet.text(F::Mod, row).toInt()));
    }
    QCOMPARE(value(c, row), maximum);
}

void TestSteps::workedExample()
{
    // Courage 12 with "+1" from the Sahrani, minimum 12 as a Cambrioleur,
    // and a single point left.
    RulesCharacter c;
    c.rules.clique_option(5);
    c.rules.clique_option(14);
    c.advantage(1, QStringLiteral("26"));
    QCOMPARE(c.points(), QStringLiteral("1"));
    QCOMPARE(c.sheet.text(F::Vf, 1), QStringLiteral("13"));

    c.rules.augmente_attribut(1);
    QCOMPARE(c.sheet.text(F::Vc, 1), QStringLiteral("13"));
    QCOMPARE(c.points(), QStringLiteral("0"));
    QCOMPARE(c.sheet.text(F::Vf, 1), QStringLiteral("14"));

    // Courage is at 13, still below 14, so only the missing point can refuse this step.
    KEL_EXPECT_REFUSED(c, c.rules.augmente_attribut(1), 51);

    c.rules.diminue_attribut(1);
    QCOMPARE(c.sheet.text(F::Vc, 1), QStringLiteral("12"));
    QCOMPARE(c.points(), QStringLiteral("1"));
    QCOMPARE(c.sheet.text(F::Vf, 1), QStringLiteral("13"));

    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(1), 54);
    // The list holds the two refusals in order, which also shows that the accepted steps between
    // them added no box.
    QCOMPARE(c.warner.numbers(), (QList<int>{51, 54}));
}

void TestSteps::boundTestedBeforePoints()
{
    RulesCharacter c;
    c.rules.clique_option(25);             // Guerrier: 2 points left
    c.rules.augmente_attribut(1);
    c.rules.augmente_attribut(1);
    QCOMPARE(c.sheet.text(F::Vc, 1), QStringLiteral("14"));
    QCOMPARE(c.points(), QStringLiteral("0"));
    // At 14 with no point left, both rules forbid the raise; 54 shows that the bound is tested
    // first. Row 2 has room above it, so the next step meets the points rule and gets 51.
    KEL_EXPECT_REFUSED(c, c.rules.augmente_attribut(1), 54);
    KEL_EXPECT_REFUSED(c, c.rules.augmente_attribut(2), 51);
}

void TestSteps::lastPointAndNegativeBalance()
{
    RulesCharacter c;
    c.rules.clique_option(25);
    c.disadvantage(1, QStringLiteral("5"), QStringLiteral("Borgne"));
    QCOMPARE(c.points(), QStringLiteral("7"));
    // Five raises take row 2 from 8 to 13 and the balance from 7 to 2; the two on row 3 spend the
    // rest.
    for (int i = 0; i < 5; ++i)
        c.rules.augmente_attribut(2);
    c.rules.augmente_attribut(3);
    QCOMPARE(c.points(), QStringLiteral("1"));
    c.rules.augmente_attribut(3);
    QCOMPARE(c.points(), QStringLiteral("0"));
    QCOMPARE(c.values(), QString("12,13,10,8,8,12,13,12,7").split(u','));

    // Dropping the disadvantage takes its points back at once.
    c.sheet.write(F::Def, 1, QString());
    // The seven points spent included the five from the disadvantage, so 0 becomes -5.
    QCOMPARE(c.points(), QStringLiteral("-5"));
    KEL_EXPECT_REFUSED(c, c.rules.augmente_attribut(4), 51);
    // Lowering stays possible with a negative balance and gives its point back, from -5 to -4.
    c.rules.diminue_attribut(2);
    QCOMPARE(c.sheet.text(F::Vc, 2), QStringLiteral("12"));
    QCOMPARE(c.points(), QStringLiteral("-4"));
    QCOMPARE(c.warner.numbers(), QList<int>{51});
}

// The profession starts rows 5 and 6 at 13 each, and one of the two must stay at 13 or more. Once
// row 5 is at 12, row 6 is held at 13, while row 5 may go on down to 11.
void TestSteps::saltimbanqueFromThirteenAndThirteen()
{
    RulesCharacter c;
    c.rules.clique_option(20);
    QCOMPARE(value(c, 5), 13);
    QCOMPARE(value(c, 6), 13);

    c.rules.diminue_attribut(5);
    QCOMPARE(value(c, 5), 12);
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(6), 55);
    c.rules.diminue_attribut(5);
    QCOMPARE(value(c, 5), 11);
    QCOMPARE(value(c, 6), 13);
    c.rules.augmente_attribut(5);
    QCOMPARE(value(c, 5), 12);
    QCOMPARE(c.warner.numbers(), QList<int>{55});
}

void TestSteps::saltimbanqueFromFourteenAndTwelve()
{
    RulesCharacter c;
    c.rules.clique_option(20);
    c.rules.augmente_attribut(5);
    // Allowed although row 6 falls to 12, because row 5 stands at 14.
    c.rules.diminue_attribut(6);
    QCOMPARE(value(c, 5), 14);
    QCOMPARE(value(c, 6), 12);

    c.rules.diminue_attribut(5);
    QCOMPARE(value(c, 5), 13);
    // Row 6 is at 12, so lowering row 5 from 13 would leave both below 13.
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(5), 55);
    // Raising meets no rule, and lowering Agilité from above 13 is free.
    c.rules.augmente_attribut(6);
    c.rules.augmente_attribut(6);
    QCOMPARE(value(c, 6), 14);
    c.rules.diminue_attribut(6);
    QCOMPARE(value(c, 6), 13);
    QCOMPARE(c.warner.numbers(), QList<int>{55});
}

void TestSteps::minimumTestedBeforeSaltimbanque()
{
    // Steps alone never leave both below 13; the texts are set directly to
    // reach a state that breaks both rules at once.
    RulesCharacter c;
    c.rules.clique_option(20);
    c.sheet.write(F::Vc, 5, QStringLiteral("8"));
    c.sheet.write(F::Vc, 6, QStringLiteral("12"));
    // The values were written without a step, so the points are worked out again before the
    // refusals are tested.
    c.rules.calcule_points();
    // Row 5 is at its minimum of 8 and row 6 is below 13, so both rules apply and 54 wins. Row 6
    // at 12 is above its own minimum of 8, which leaves only 55 for the next step.
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(5), 54);
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(6), 55);
    QCOMPARE(c.warner.numbers(), (QList<int>{54, 55}));
}

// Both rows end below 13, at 9 and 8, without a warning, so the rule of 13 does not reach the
// Explorateur; row 6 is refused only at its minimum of 8.
void TestSteps::otherProfessionsOnlyTestTheMinimum()
{
    RulesCharacter c;
    c.rules.clique_option(15);             // Explorateur: Dextérité, Agilité 8
    c.rules.augmente_attribut(5);
    c.rules.augmente_attribut(5);
    c.rules.augmente_attribut(6);
    c.rules.diminue_attribut(5);
    c.rules.diminue_attribut(6);
    QCOMPARE(value(c, 5), 9);
    QCOMPARE(value(c, 6), 8);
    QVERIFY(c.warner.warnings.isEmpty());
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(6), 54);
}

void TestSteps::gardeConstitution()
{
    RulesCharacter c;
    c.rules.clique_option(7);
    c.rules.clique_option(27);
    // The start value is one above the minimum of 12, so exactly one step down is accepted.
    QCOMPARE(value(c, 7), 13);
    c.rules.diminue_attribut(7);
    QCOMPARE(value(c, 7), 12);
    KEL_EXPECT_REFUSED(c, c.rules.diminue_attribut(7), 54);
}

// What a rule returns is what its box said: accepted with no box, or
// refused with the number of the one box it showed.
namespace {

// One case: before prepares a fresh character and must show no box, then action makes the single
// call whose Outcome is checked.
struct Said {
    const char *name;
    std::function<void(RulesCharacter &)> before;
    std::function<Outcome(RulesCharacter &)> action;
    // Otherwise the number of the box expected. 0 also covers calls that do nothing, such as a
    // click on a closed option, since these return accepted as well.
    int warning;  // 0: accepted
};

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const QList<Said> &saidCases()
{
    using C = RulesCharacter;
    static const QList<Said> cases = {
        {"culture", [](C &) {}, [](C &c) { return c.rules.clique_option(7); }, 0},
        {"culture over the budget",
         [](C &c) { c.sheet.write(F::Cq, 1, QStringLiteral("108")); },
         [](C &c) { return c.rules.clique_option(2); }, 51},
        {"free culture over the budget",
         [](C &c) { c.sheet.write(F::Cq, 1, QStringLiteral("120")); },
         [](C &c) { return c.rules.clique_option(3); }, 0},
        {"profession", [](C &) {}, [](C &c) { return c.rules.clique_option(15); }, 0},
        {"profession over the budget", [](C &c) { c.advantage(1, QStringLiteral("3")); },
         [](C &c) { return c.rules.clique_option(25); }, 51},
        {"the selected option", [](C &) {}, [](C &c) { return c.rules.clique_option(1); }, 0},
        {"a closed option", [](C &) {}, [](C &c) { return c.rules.clique_option(26); }, 0},
        {"no option", [](C &) {}, [](C &c) { return c.rules.clique_option(10); }, 0},
        {"+", [](C &c) { c.rules.clique_option(15); },
         [](C &c) { return c.rules.augmente_attribut(1); }, 0},
        {"- below the minimum", [](C &c) { c.rules.clique_option(15); },
         [](C &c) { return c.rules.diminue_attribut(1); }, 54},
        {"+ without a point",
         [](C &c) {
             // The Guerrier has 2 points; two raises spend them with row 2 only at 10, so the
             // third is refused for want of a point and not at the bound.
             c.rules.clique_option(25);
             c.rules.augmente_attribut(2);
             c.rules.augmente_attribut(2);
         },
         [](C &c) { return c.rules.augmente_attribut(2); }, 51},
        {"- of the Saltimbanque",
         [](C &c) {
             c.rules.clique_option(20);
             c.rules.diminue_attribut(5);
         },
         [](C &c) { return c.rules.diminue_attribut(6); }, 55},
        {"- without values", [](C &) {}, [](C &c) { return c.rules.diminue_attribut(3); }, 0},
        {"advantage cost", [](C &c) { c.sheet.write(F::Cq, 1, QStringLiteral("5")); },
         [](C &c) { return c.rules.verifie_avantage(1); }, 0},
        {"advantages over 50", [](C &c) { c.sheet.write(F::Cq, 1, QStringLiteral("51")); },
         [](C &c) { return c.rules.verifie_avantage(1); }, 52},
        {"disadvantages over 50", [](C &c) { c.sheet.write(F::Cd, 5, QStringLiteral("-51")); },
         [](C &c) { return c.rules.verifie_desavantage(5); }, 53},
        {"advantage cost over the budget",
         [](C &c) {
             // A cost of 3 against the 2 points left: far below the limit of 50, so the answer is
             // 51 and not 52.
             c.rules.clique_option(25);
             c.sheet.write(F::Cq, 2, QStringLiteral("3"));
         },
         [](C &c) { return c.rules.verifie_avantage(2); }, 51},
        {"no slot", [](C &c) { c.sheet.write(F::Cq, 6, QStringLiteral("99")); },
         [](C &c) { return c.rules.verifie_avantage(7); }, 0},
    };
    return cases;
}

} // namespace

void TestSteps::everyRuleSaysWhatItDid_data()
{
    // Only the index passes through the test data; the functions stay in the table and are looked
    // up again by the test.
    QTest::addColumn<int>("index");
    for (int i = 0; i < saidCases().size(); ++i)
        QTest::newRow(saidCases()[i].name) << i;
}

void TestSteps::everyRuleSaysWhatItDid()
{
    QFETCH(int, index);
    const Said &said = saidCases()[index];
    RulesCharacter c;
    said.before(c);
    // A box shown during the preparation would be counted as the action's own.
    QVERIFY(c.warner.warnings.isEmpty());
    const Outcome outcome = said.action(c);
    if (said.warning == 0) {
        QVERIFY(c.warner.warnings.isEmpty());
        QVERIFY(outcome.isAccepted());
        QCOMPARE(outcome, Outcome::accepted());
        QCOMPARE(outcome.warning(), 0);
    } else {
        QCOMPARE(c.warner.numbers(), QList<int>{said.warning});
        QVERIFY(outcome.isRefused());
        QCOMPARE(outcome, Outcome::refused(said.warning));
    }
}

// Runs on a QCoreApplication, so no display is needed. The .moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSteps)
#include "test_steps.moc"
