// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a culture and a profession, and the bounds a profession sets.

#include "rules_fixture.h"
#include "rules/tables.h"

#include <QSignalSpy>
#include <QTest>

using namespace kel;
using namespace kel::test;
using F = Sheet::Field;

namespace {

// Empty parts are kept, so a list always has one entry more than it has commas. Entry 0 stands for
// row 1 of the sheet, which is why callers index with row - 1.
QStringList split(const char *texts)
{
    return QString::fromUtf8(texts).split(u',');
}

// Eight commas give nine empty strings, one for each row from 1 to 9: what values, final values or
// modifiers look like once a choice has cleared them.
const QStringList noTexts = split(",,,,,,,,");

} // namespace

// Each case builds its own RulesCharacter, acts on it through c.rules and reads the result back
// from c.sheet, so no state passes between cases. Refusals are read from c.warner, which keeps the
// numbers raised and a copy of the sheet at that moment. The expected points all start from a
// budget of 110, from which values, culture, profession and advantages are taken.
class TestCulturesProfessions : public QObject {
    Q_OBJECT

private slots:
    void professionPointsLeft_data();
    void professionPointsLeft();
    void professionAtExactlyZero();
    void professionOverdrawnByOnePoint();
    void guerrierUnderFivePointCulture();
    void professionKeepsCultureAndCosts();
    void newProfessionReplacesValues();
    void cambrioleurUnderSahrani();

    void culture_data();
    void culture();
    void elfDropsProfession();
    void dwarfAfterElf();
    void cultureAtThirtyFivePoints();
    void refusedCulture();
    void freeCultureNeverRefused();
    void autoriseProfessions_data();
    void autoriseProfessions();
    void restrictedProfessionsOnlyUnderElf();

    void clickOnSelectedOptionRunsNothing();
    void lookupsWithoutProfession();
};

// The points left are 110 minus the culture's cost, the nine start values and the profession's own
// cost. Explorateur's values add up to 82 and it costs 10, so 18 remain; Guerrier's add up to 88
// and it costs 20, so 2 remain. Changing a start value in the tables moves the last column too.
void TestCulturesProfessions::professionPointsLeft_data()
{
    QTest::addColumn<int>("culture");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<QString>("points");

    QTest::newRow("Cambrioleur") << 1 << 14 << split("12,8,8,8,13,12,8,8,1") << "32";
    QTest::newRow("Explorateur") << 1 << 15 << split("11,12,12,8,8,8,8,8,7") << "18";
    QTest::newRow("Chasseur") << 1 << 16 << split("8,8,12,8,8,12,11,8,1") << "24";
    QTest::newRow("Magicien") << 1 << 17 << split("11,13,8,12,8,8,8,8,7") << "7";
    QTest::newRow("Mercenaire") << 1 << 18 << split("12,8,8,8,8,12,13,11,1") << "19";
    QTest::newRow("Messager") << 1 << 19 << split("12,8,8,8,8,11,8,8,5") << "34";
    QTest::newRow("Saltimbanque") << 1 << 20 << split("11,8,8,12,13,13,8,8,1") << "28";
    QTest::newRow("Medecin") << 1 << 21 << split("8,8,12,11,13,8,8,8,1") << "33";
    QTest::newRow("Pirate") << 1 << 22 << split("12,8,8,8,8,13,8,11,1") << "28";
    QTest::newRow("Rôdeur") << 1 << 23 << split("8,8,12,12,12,8,8,8,1") << "28";
    QTest::newRow("Eclaireur") << 1 << 24 << split("12,8,12,8,8,8,12,8,1") << "23";
    QTest::newRow("Guerrier") << 1 << 25 << split("12,8,8,8,8,12,13,12,7") << "2";
    // Only open under the prairie elves, who cost 25 and modify four rows.
    QTest::newRow("Ménestrel") << 7 << 26 << split("8,8,13,13,8,8,8,8,1") << "10";
    // 110 - 25 for the culture - 75 in values leaves 10. The culture's modifiers change the final
    // values but are not paid for a second time through the sum.
    QTest::newRow("Garde") << 7 << 27 << split("8,8,8,8,8,13,13,8,1") << "10";
}

void TestCulturesProfessions::professionPointsLeft()
{
    QFETCH(int, culture);
    QFETCH(int, option);
    QFETCH(QStringList, start);
    QFETCH(QString, points);
    RulesCharacter c;
    // A fresh character already has option 1 selected, and a click on the selected option runs
    // nothing, so only the other cultures need one.
    if (culture != 1)
        c.rules.clique_option(culture);
    c.rules.clique_option(option);

    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.sheet.profession(), option);
    QCOMPARE(c.values(), start);
    QCOMPARE(c.points(), points);
    // Final values: chosen value plus the culture's modifier.
    for (int row = 1; row <= 9; ++row) {
        // An empty modifier reads as 0 and "+2" as 2. For Garde under culture 7, row 6 gives 13 +
        // 2 = 15 and row 8 gives 8 - 2 = 6.
        const int expected = start[row - 1].toInt() + c.sheet.text(F::Mod, row).toInt();
        QCOMPARE(c.sheet.text(F::Vf, row), QString::number(expected));
    }
}

// Guerrier takes 108 points in all, 88 in values and 20 in cost. With 2 spent on an advantage
// exactly 0 is left, and that is accepted: only a total below zero is refused.
void TestCulturesProfessions::professionAtExactlyZero()
{
    RulesCharacter c;
    c.advantage(1, QStringLiteral("2"));
    c.rules.clique_option(25);
    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.sheet.profession(), 25);
    QCOMPARE(c.points(), QStringLiteral("0"));
}

void TestCulturesProfessions::professionOverdrawnByOnePoint()
{
    // One point more than the case above: 110 - 3 - 108 = -1.
    RulesCharacter c;
    c.advantage(1, QStringLiteral("3"));
    c.rules.clique_option(25);

    // The warning is raised after the new profession has been written and before it is withdrawn,
    // so the recorded copy and the sheet read afterwards differ on purpose.
    QCOMPARE(c.warner.numbers(), QList<int>{51});
    // While the box is up the refused profession is on the sheet…
    const RecordedWarning &shown = c.warner.warnings.first();
    QCOMPARE(shown.profession, 25);
    QCOMPARE(shown.vc, split("12,8,8,8,8,12,13,12,7"));
    // The start culture has no modifiers, so the final values equal the chosen ones.
    QCOMPARE(shown.vf, split("12,8,8,8,8,12,13,12,7"));
    QCOMPARE(shown.points, QStringLiteral("-1"));
    // …and gone once it is closed.
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), noTexts);
    QCOMPARE(c.finals(), noTexts);
    QCOMPARE(c.rules.cout_profession(), 0);
    // The refusal gives back the whole 108 and leaves the advantage charged: 110 - 3.
    QCOMPARE(c.points(), QStringLiteral("107"));
}

// The culture's 5 points are enough to put Guerrier out of reach: 105 - 108 = -3. The refusal
// undoes the profession alone; the culture and its cost stay as they were.
void TestCulturesProfessions::guerrierUnderFivePointCulture()
{
    RulesCharacter c;
    c.rules.clique_option(2);
    QCOMPARE(c.points(), QStringLiteral("105"));
    c.rules.clique_option(25);

    QCOMPARE(c.warner.numbers(), QList<int>{51});
    QCOMPARE(c.warner.warnings.first().points, QStringLiteral("-3"));
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), noTexts);
    QCOMPARE(c.finals(), noTexts);
    QCOMPARE(c.points(), QStringLiteral("105"));
    QCOMPARE(c.sheet.culture(), 2);
    QCOMPARE(c.rules.cout_race(), 5);
}

void TestCulturesProfessions::professionKeepsCultureAndCosts()
{
    RulesCharacter c;
    c.rules.clique_option(6);
    c.advantage(2, QStringLiteral("7"), QStringLiteral("Ambidextre"));
    c.disadvantage(1, QStringLiteral("-4"), QStringLiteral("Phobie"));
    // Taken before the profession is chosen, so that the comparison below shows that the choice
    // left the modifiers alone.
    const QStringList modifiers = c.modifiers();
    c.rules.clique_option(18);

    QCOMPARE(c.sheet.culture(), 6);
    QCOMPARE(c.rules.cout_race(), 10);
    QCOMPARE(c.rules.cout_profession(), 10);
    QCOMPARE(c.modifiers(), modifiers);
    QCOMPARE(c.sheet.text(F::Qual, 2), QStringLiteral("Ambidextre"));
    QCOMPARE(c.sheet.text(F::Cd, 1), QStringLiteral("-4"));
    QCOMPARE(c.points(), QStringLiteral("6"));  // 110 - 10 - 91 - 7 + 4
    QVERIFY(!c.sheet.isOptionEnabled(26));
    QVERIFY(!c.sheet.isOptionEnabled(27));
}

// A new profession writes its own start values over raised ones. Row 2 goes from 8 to 10 under
// Cambrioleur, then to Explorateur's 12, and the points come to 110 - 82 - 10 = 18, as if the two
// raises had not been bought.
void TestCulturesProfessions::newProfessionReplacesValues()
{
    RulesCharacter c;
    c.rules.clique_option(14);
    c.rules.augmente_attribut(2);
    c.rules.augmente_attribut(2);
    QCOMPARE(c.sheet.text(F::Vc, 2), QStringLiteral("10"));
    c.rules.clique_option(15);
    QCOMPARE(c.values(), split("11,12,12,8,8,8,8,8,7"));
    QCOMPARE(c.rules.cout_profession(), 10);
    QCOMPARE(c.points(), QStringLiteral("18"));
}

void TestCulturesProfessions::cambrioleurUnderSahrani()
{
    RulesCharacter c;
    c.rules.clique_option(5);
    c.rules.clique_option(14);
    QCOMPARE(c.sheet.text(F::Vc, 1), QStringLiteral("12"));
    QCOMPARE(c.sheet.text(F::Vf, 1), QStringLiteral("13"));
    // The sum counts chosen values only. The +1 on row 1 shows in the final value 13 but not here,
    // so the points are 110 - 5 - 78 = 27.
    QCOMPARE(c.rules.total_attributs, 78);
    QCOMPARE(c.points(), QStringLiteral("27"));
}

// writeOrder lists the rows in the order in which their modifiers are written, which is not always
// ascending: culture 7 writes 8, 6, 2, 3. The restricted column tells whether options 26 and 27
// are open afterwards.
void TestCulturesProfessions::culture_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("modifiers");
    QTest::addColumn<QList<int>>("writeOrder");
    QTest::addColumn<int>("cost");
    QTest::addColumn<bool>("restricted");

    QTest::newRow("Caldrie") << 1 << noTexts << QList<int>{} << 0 << false;
    QTest::newRow("Empire Velorien") << 2 << noTexts << QList<int>{} << 5 << false;
    QTest::newRow("Frimarche") << 3 << noTexts << QList<int>{} << 0 << false;
    QTest::newRow("Zerhabad") << 4 << noTexts << QList<int>{} << 0 << false;
    QTest::newRow("Sahrani") << 5 << split("+1,,,,,,,,") << QList<int>{1} << 5 << false;
    QTest::newRow("Hrossvik") << 6 << split("+1,,,,,,+1,+1,") << QList<int>{1, 7, 8} << 10
                              << false;
    QTest::newRow("Elfe des prairies") << 7 << split(",-1,+1,,,+2,,-2,")
                                       << QList<int>{8, 6, 2, 3} << 25 << true;
    QTest::newRow("Nain de l'Enclume") << 8 << split(",,,,+1,-1,+2,+2,")
                                       << QList<int>{6, 5, 7, 8} << 20 << false;
}

void TestCulturesProfessions::culture()
{
    QFETCH(int, option);
    QFETCH(QStringList, modifiers);
    QFETCH(QList<int>, writeOrder);
    QFETCH(int, cost);
    QFETCH(bool, restricted);

    // Start from another culture, with its modifiers and enabled state, a
    // profession and costs, so that the choice has everything to clear.
    RulesCharacter c;
    // The starting culture must differ from the one under test, or the click would run nothing.
    // Option 27 is open only under culture 7, so the start from culture 6 uses profession 14
    // instead.
    c.rules.clique_option(option == 7 ? 6 : 7);
    c.rules.clique_option(option == 7 ? 14 : 27);
    // Under culture 7 with Garde 10 points are left, so this advantage brings the total to exactly
    // 0 and still raises no warning.
    c.advantage(1, QStringLiteral("10"));
    c.disadvantage(1, QStringLiteral("-4"));
    QVERIFY(c.warner.warnings.isEmpty());

    QList<int> written;
    // Connected after the setup, so only the writes of the click under test are recorded. Empty
    // texts are skipped because clearing the old modifiers also goes through this signal.
    QObject::connect(&c.sheet, &Sheet::textChanged, &c.sheet,
                     [&](F f, int row, const QString &text) {
                         if (f == F::Mod && !text.isEmpty())
                             written << row;
                     });
    c.rules.clique_option(option);

    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.sheet.culture(), option);
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), noTexts);
    QCOMPARE(c.finals(), noTexts);
    QCOMPARE(c.modifiers(), modifiers);
    QCOMPARE(written, writeOrder);
    QCOMPARE(int(c.rules.cout_race()), cost);
    QCOMPARE(c.rules.cout_profession(), 0);
    // The dropped profession's values and cost are back in the budget, while the advantage and the
    // disadvantage still count. For culture 7 this is 110 - 25 - 10 + 4 = 79.
    QCOMPARE(c.points(), QString::number(110 - cost - 10 + 4));
    for (int option : {26, 27})
        QCOMPARE(c.sheet.isOptionEnabled(option), restricted);
    QCOMPARE(c.sheet.text(F::Cq, 1), QStringLiteral("10"));
    QCOMPARE(c.sheet.text(F::Cd, 1), QStringLiteral("-4"));
}

// Choosing a culture clears the profession before the points are judged. With only 2 left under
// Guerrier the 25 for culture 7 would not fit, yet it is accepted and 110 - 25 = 85 remain.
void TestCulturesProfessions::elfDropsProfession()
{
    RulesCharacter c;
    c.rules.clique_option(25);
    QCOMPARE(c.points(), QStringLiteral("2"));
    c.rules.clique_option(7);
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), noTexts);
    QCOMPARE(c.finals(), noTexts);
    QCOMPARE(c.sheet.text(F::Mod, 8), QStringLiteral("-2"));
    QCOMPARE(c.sheet.text(F::Mod, 6), QStringLiteral("+2"));
    QCOMPARE(c.sheet.text(F::Mod, 2), QStringLiteral("-1"));
    QCOMPARE(c.sheet.text(F::Mod, 3), QStringLiteral("+1"));
    QVERIFY(c.sheet.isOptionEnabled(26));
    QVERIFY(c.sheet.isOptionEnabled(27));
    QCOMPARE(c.points(), QStringLiteral("85"));
    QVERIFY(c.warner.warnings.isEmpty());
}

void TestCulturesProfessions::dwarfAfterElf()
{
    RulesCharacter c;
    c.rules.clique_option(7);
    c.rules.clique_option(27);
    // Created after option 27 was selected, so a {27, false} entry can only come from the change
    // of culture. It proves that the option is deselected with a signal, not just that the stored
    // profession is reset.
    QSignalSpy options(&c.sheet, &Sheet::optionSelectionChanged);
    c.rules.clique_option(8);

    QCOMPARE(c.sheet.profession(), 0);
    QVERIFY(options.contains(QVariantList{27, false}));
    for (int option : {26, 27})
        QVERIFY2(!c.sheet.isOptionEnabled(option), qPrintable(QString::number(option)));
    QCOMPARE(c.modifiers(), split(",,,,+1,-1,+2,+2,"));
    QCOMPARE(c.points(), QStringLiteral("90"));
}

// Advantages of 50 in total are accepted, and the dearest culture then still leaves 110 - 50 - 25
// = 35.
void TestCulturesProfessions::cultureAtThirtyFivePoints()
{
    RulesCharacter c;
    c.advantage(1, QStringLiteral("30"));
    c.advantage(2, QStringLiteral("20"));
    c.rules.clique_option(7);
    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.sheet.culture(), 7);
    QCOMPARE(c.points(), QStringLiteral("35"));
}

void TestCulturesProfessions::refusedCulture()
{
    // Only costs that were typed but never checked can overdraw a culture.
    RulesCharacter c;
    c.rules.clique_option(7);
    c.rules.clique_option(26);
    // Written straight to the sheet, past the check that c.advantage would go through. The 108 is
    // therefore in place when the culture is chosen: 110 - 108 - 5 = -3.
    c.sheet.write(F::Qual, 1, QStringLiteral("Fortune"));
    c.sheet.write(F::Cq, 1, QStringLiteral("108"));
    c.rules.clique_option(2);

    QCOMPARE(c.warner.numbers(), QList<int>{51});
    const RecordedWarning &shown = c.warner.warnings.first();
    QCOMPARE(shown.points, QStringLiteral("-3"));
    QCOMPARE(shown.culture, 2);
    QCOMPARE(shown.profession, 0);

    // A refused culture does not bring back the one before it: no culture is left, with no
    // modifiers and no cost.
    QCOMPARE(c.sheet.culture(), 0);
    QCOMPARE(c.sheet.profession(), 0);
    QCOMPARE(c.values(), noTexts);
    QCOMPARE(c.modifiers(), noTexts);
    QCOMPARE(c.finals(), noTexts);
    QCOMPARE(c.rules.cout_race(), 0);
    QCOMPARE(c.rules.cout_profession(), 0);
    QCOMPARE(c.points(), QStringLiteral("2"));
    // Refusing a culture leaves the advantage alone, so 110 - 108 = 2 points remain.
    QCOMPARE(c.sheet.text(F::Cq, 1), QStringLiteral("108"));
    // The elves' permission stays with the last accepted culture.
    QVERIFY(c.sheet.isOptionEnabled(26));
    QVERIFY(c.sheet.isOptionEnabled(27));
}

// A culture that costs nothing is accepted even when the total is below zero, here 110 - 120 =
// -10.
void TestCulturesProfessions::freeCultureNeverRefused()
{
    RulesCharacter c;
    c.rules.clique_option(7);
    c.sheet.write(F::Cq, 1, QStringLiteral("120"));
    c.rules.clique_option(3);
    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.sheet.culture(), 3);
    QCOMPARE(c.points(), QStringLiteral("-10"));
    QCOMPARE(c.modifiers(), noTexts);
}

void TestCulturesProfessions::autoriseProfessions_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("1 enables") << 1 << true;
    QTest::newRow("0 disables") << 0 << false;
    QTest::newRow("any other value disables") << -1 << false;
    QTest::newRow("2 disables") << 2 << false;
}

void TestCulturesProfessions::autoriseProfessions()
{
    QFETCH(int, flag);
    QFETCH(bool, enabled);
    RulesCharacter c;
    // The two options are closed on a fresh sheet, so they are opened first to give the closing
    // call something to change. The spy comes after this, so it sees only the call under test.
    if (!enabled)
        c.rules.autorise_professions(1);
    QSignalSpy spy(&c.sheet, &Sheet::optionEnabledChanged);
    c.rules.autorise_professions(qint16(flag));
    QList<int> order;
    for (const QList<QVariant> &args : spy) {
        QCOMPARE(args[1].toBool(), enabled);
        order << args[0].toInt();
    }
    // Checks the count as well as the order: if no signal came, the loop above would compare
    // nothing and only this line would fail.
    QCOMPARE(order, (QList<int>{26, 27}));
    QCOMPARE(c.sheet.profession(), 0);
}

// A click on a closed option must leave the whole state as it was, without a warning. The second
// half repeats this after culture 7 has opened the options and culture 3 has closed them again.
void TestCulturesProfessions::restrictedProfessionsOnlyUnderElf()
{
    RulesCharacter c;
    const QStringList before = c.state();
    c.rules.clique_option(26);
    c.rules.clique_option(27);
    QCOMPARE(c.state(), before);
    QVERIFY(c.warner.warnings.isEmpty());

    c.rules.clique_option(7);
    c.rules.clique_option(26);
    QCOMPARE(c.sheet.profession(), 26);
    c.rules.clique_option(3);
    QCOMPARE(c.sheet.profession(), 0);
    const QStringList underFrimarche = c.state();
    c.rules.clique_option(27);
    QCOMPARE(c.state(), underFrimarche);
    QVERIFY(!c.sheet.isSelected(27));
}

void TestCulturesProfessions::clickOnSelectedOptionRunsNothing()
{
    RulesCharacter c;
    c.rules.clique_option(6);
    c.rules.clique_option(24);
    // These raises make a rerun visible: choosing profession 24 anew would put rows 1 and 2 back
    // from 13 and 9 to 12 and 8, and choosing culture 6 anew would drop the profession.
    c.rules.augmente_attribut(1);
    c.rules.augmente_attribut(2);
    QVERIFY(c.warner.warnings.isEmpty());
    QCOMPARE(c.values(), split("13,9,12,8,8,8,12,8,1"));
    const QStringList raised = c.state();
    QSignalSpy writes(&c.sheet, &Sheet::textChanged);

    c.rules.clique_option(24);
    c.rules.clique_option(6);
    QCOMPARE(writes.count(), 0);
    QCOMPARE(c.state(), raised);

    // The start state: opt1 is selected, so clicking it runs nothing either.
    RulesCharacter fresh;
    // Opens 26 and 27 by hand under a culture that closes them when it is chosen. If the click on
    // option 1 ran, option 26 would be closed again.
    fresh.rules.autorise_professions(1);
    fresh.rules.clique_option(1);
    QVERIFY(fresh.sheet.isOptionEnabled(26));
}

// Without a profession there are no bounds, whatever the row. With one, the minimum is its own
// figure for row 9, here 5, and 8 for the numbers outside 1 to 9 tried here, which are answered
// and not rejected.
void TestCulturesProfessions::lookupsWithoutProfession()
{
    RulesCharacter c;
    for (int n = 0; n <= 10; ++n)
        QVERIFY(!c.rules.minimum_attribut(n).has_value());
    QVERIFY(!c.rules.maximum_social().has_value());
    c.rules.clique_option(19);
    // The -1 is no possible bound, so a missing value shows up as a failed comparison.
    QCOMPARE(c.rules.minimum_attribut(0).value_or(-1), 8);
    QCOMPARE(c.rules.minimum_attribut(10).value_or(-1), 8);
    QCOMPARE(c.rules.minimum_attribut(-3).value_or(-1), 8);
    QCOMPARE(c.rules.minimum_attribut(9).value_or(-1), 5);
    QCOMPARE(c.rules.maximum_social().value_or(-1), 8);
    // Dropping the profession drops its bounds with it.
    c.rules.clique_option(3);
    QVERIFY(!c.rules.minimum_attribut(9).has_value());
}

// The rules and the sheet are exercised without widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestCulturesProfessions)
#include "test_cultures_professions.moc"
